tpjt show FILE: the attribute tree of a job ticket, one node per line; tpjt convert IN --to
FORM -o OUT: the same attributes in another form. The example ticket covers covers, inserts
and page exceptions; its tree is the golden file beside the translator tests.

  $ dtd=$QM_SOURCE_DIR/resources; example=$QM_SOURCE_DIR/examples/jobticket.tpf
  > golden=$QM_SOURCE_DIR/tests/anlxlate/jobticket-show.txt
  > tpjt show "$example" --dtd "$dtd" | tr -d '\r' | diff "$golden" - && echo same
  same

To small TPIF and back: each form shows the same tree.

  $ dtd=$QM_SOURCE_DIR/resources; example=$QM_SOURCE_DIR/examples/jobticket.tpf
  > golden=$QM_SOURCE_DIR/tests/anlxlate/jobticket-show.txt
  > tpjt convert "$example" --to stpif -o example.stpif --dtd "$dtd" && head -c 80 example.stpif && echo
  > tpjt convert example.stpif --to tpif -o example.tpf --dtd "$dtd"
  > tpjt show example.stpif | tr -d '\r' | diff "$golden" - && tpjt show example.tpf --dtd "$dtd" | tr -d '\r' | diff "$golden" - && echo same
  <?xml version="1.0" encoding="UTF-8"?>
  <stpif xml:lang="en-US"><f s="n".* (re)
  same

A node that TPIF has no place for exits 1 and writes nothing; a document of another kind is
refused by its root element.

  $ printf '<tcap><foo syntax="integer">1</foo></tcap>' > foo.tcap
  $ tpjt convert foo.tcap --to tpif -o foo.tpf --dtd "$QM_SOURCE_DIR/resources"
  001:007:[0-9]+ (re)
  TpifDomDoc::getParentNode(): No TPIF category for foo!
  [1]
  $ test -e foo.tpf || echo 'no output'
  no output
  $ printf '<ticket/>' > other.xml && tpjt show other.xml
  001:011:[0-9]+ (re)
  tpjt: the root element 'ticket' is none of tpif, stpif and tcap.
  [1]

Usage errors exit 2: an unknown form, no file, no form.

  $ tpjt convert foo.tcap --to xml -o x >/dev/null 2>&1
  [2]
  $ tpjt show >/dev/null 2>&1
  [2]
  $ tpjt convert foo.tcap -o x >/dev/null 2>&1
  [2]

Persistent settings states: the example into a state and back. show prints the stored header
and the user context, then the tree; a state converted to a state again is the same bytes.

  $ dtd=$QM_SOURCE_DIR/resources; example=$QM_SOURCE_DIR/examples/jobticket.tpf
  > golden=$QM_SOURCE_DIR/tests/anlxlate/jobticket-show.txt
  > tpjt convert "$example" --to persistent -o ex.pst --dtd "$dtd" && od -An -tx1 -N8 ex.pst
  > tpjt show ex.pst | tr -d '\r' > ex.show && head -n 6 ex.show && tail -n +7 ex.show | diff "$golden" -
  > tpjt convert ex.pst --to tpif -o ex.tpf --dtd "$dtd" && tpjt show ex.tpf --dtd "$dtd" | tr -d '\r' | diff "$golden" -
  > tpjt convert ex.pst --to persistent -o ex2.pst && cmp ex.pst ex2.pst && echo same
   08 00 00 00 01 00 08 03
  header size: 8
  version: 0x03080001
  user name: .* (re)
  JOB_NAME_PREFERENCE: [01] (re)
  USE_LOGON_NAME_PREFERENCE: [01] (re)
  USE_LOGON_NAME_PREFERENCE_RECIPIENT: [01] (re)
  same

The oldest layout (a 10-byte header and a full TPIF document) is read and converted.

  $ printf '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE tpif SYSTEM "tpif-v02030a.dtd">\n<tpif version="1.0" dova-version="2.01" xml:lang="en-US"><job-template-attributes><copies syntax="integer">3</copies></job-template-attributes></tpif>' > copies.tpf
  > tpjt compress copies.tpf copies.cmp && { printf '\012\000\000\000\001\000\007\003\000\000'; cat copies.cmp; } > old.pst
  $ tpjt show old.pst --dtd "$QM_SOURCE_DIR/resources" | tr -d '\r' | sed -n '1,2p;7,$p'
  header size: 10
  version: 0x03070001
  copies (integer) = 3
  $ tpjt convert old.pst --to persistent -o new.pst --dtd "$QM_SOURCE_DIR/resources" && tpjt show new.pst | tr -d '\r' | sed -n '1,2p;7,$p'
  header size: 8
  version: 0x03080001
  copies (integer) = 3

A damaged state exits 1 with the error code and the message and writes nothing.

  $ printf '\010\000\000\000\001\000\010\003not compressed' > bad.pst && tpjt convert bad.pst --to tpif -o bad.tpf
  017:000:[0-9]+ (re)
  CompressedBuffer::getFooterInfo(): Footer information missing (buffer is 14 bytes versus footer size of 13, 12, or 8) OR signature bytes were invalid (yes). CompressedBuffer ByteBuffer is invalid!
  [1]
  $ test -e bad.tpf || echo 'no output'
  no output
  $ head -c 521 /dev/zero > 521 && tpjt compress 521 521.cmp && { printf '\010\000\000\000\001\000\010\003'; cat 521.cmp; } > short.pst
  $ tpjt show short.pst
  027:000:[0-9]+ (re)
  PersistentSettings::getComponentsFromCompressedDataBuffer: The ByteBuffer data is not big enough (521 bytes) to contain the required header (522 bytes)!
  [1]

Stored text cannot drive the terminal: a user name (or value) with escape sequences and other
control characters is shown with them escaped. The data structure here holds the user name
"ESC[31m x DEL CSI" in UTF-16LE.

  $ { printf '\012\002\000\000\001\000'
  >   printf '\033\000[\0003\0001\000m\000x\000\177\000\233\000'
  >   head -c 496 /dev/zero; printf '\000\001\000\000'; } > evil.bin
  > tpjt compress evil.bin evil.cmp && { printf '\010\000\000\000\001\000\010\003'; cat evil.cmp; } > evil.pst
  $ tpjt show evil.pst | tr -d '\r'
  header size: 8
  version: 0x03080001
  user name: \x1B[31mx\x7F\u009B
  JOB_NAME_PREFERENCE: 0
  USE_LOGON_NAME_PREFERENCE: 1
  USE_LOGON_NAME_PREFERENCE_RECIPIENT: 0
  $ printf '<stpif><f s="n" n="job-name">a&#x9B;b&#x85;</f></stpif>' > c1.stpif && tpjt show c1.stpif | tr -d '\r'
  job-name (name) = a\u009Bb\u0085
