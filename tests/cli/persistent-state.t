tpjt show of persistent settings states whose parts disagree.

A state of the example ticket, made with the DTD of the source tree.

  $ tpjt convert "$QM_SOURCE_DIR/examples/jobticket.tpf" --to persistent -o ex.pst --dtd "$QM_SOURCE_DIR/resources"
  $ tpjt show ex.pst | head -n 2
  header size: 8
  version: 0x03080001

A footer that states another original size than the cabinet's file: the persistent settings
check names the two sizes (027:000), not the cabinet reader.

  $ size=$(wc -c < ex.pst) && head -c $((size - 8)) ex.pst > lying.pst && printf '\000\000\020\000COM5' >> lying.pst
  $ tpjt show lying.pst
  027:000:[0-9]+ (re)
  PersistentSettings::validateCompressedData\(\): Size of decompressed data \([0-9]+\) doesn't match the expected original size \(4096\)\. (re)
  [1]

A footer that states more than a state may expand to is refused before anything is
decompressed.

  $ head -c $((size - 8)) ex.pst > huge.pst && printf '\001\000\000\000COM5' >> huge.pst
  $ tpjt show huge.pst
  027:000:[0-9]+ (re)
  PersistentSettings::validateCompressedData(): The stored settings expand to 16777216 bytes; at most 4194304 are accepted.
  [1]
