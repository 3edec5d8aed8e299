tpjt compress IN OUT [--level N] writes a compressed buffer (a cabinet and its 13-byte footer);
tpjt decompress IN OUT gives the original bytes back.

  $ seq 1 40000 > seq.txt
  $ tpjt compress seq.txt seq.cmp --level 9 && tpjt decompress seq.cmp seq.out && cmp seq.txt seq.out
  $ head -c 4 seq.cmp; echo
  MSCF
  $ tail -c 13 seq.cmp | od -An -tx1
   02 00 00 00 09 00 03 7e 1e 43 4f 4d 35

An empty input gives the footer alone, and back.

  $ : > empty && tpjt compress empty empty.cmp && od -An -c empty.cmp
   002 377 377 377 377  \0  \0  \0  \0   C   O   M   5
  $ tpjt decompress empty.cmp empty.out && wc -c < empty.out | tr -d ' '
  0

A buffer without a footer, or with a damaged cabinet, exits 1 with the error code and the
message, and leaves OUT as it was (or absent).

  $ printf 'not compressed' > plain && tpjt decompress plain none.out
  017:000:[0-9]+ (re)
  CompressedBuffer::getFooterInfo(): Footer information missing (buffer is 14 bytes versus footer size of 13, 12, or 8) OR signature bytes were invalid (yes). CompressedBuffer ByteBuffer is invalid!
  [1]
  $ test -e none.out || echo 'no output'
  no output
  $ cp seq.cmp bad.cmp && printf 'XXXX' | dd of=bad.cmp bs=1 seek=300 conv=notrunc 2>/dev/null
  $ echo kept > bad.out && tpjt decompress bad.cmp bad.out
  018:000:[0-9]+ (re)
  CabDecompressionContext::decompressCabinetFile(): Cabinet Library returned FALSE from FDICopy()! Error 4: FDIERROR_CORRUPT_CABINET (Cabinet file is corrupt) (err type=0).
  Data block 1 of [0-9]+ fails its checksum .* (re)
  [1]
  $ cat bad.out
  kept

Usage errors exit 2; an input that cannot be read exits 1.

  $ tpjt compress a b --level 10 >/dev/null 2>&1
  [2]
  $ tpjt compress a >/dev/null 2>&1
  [2]
  $ tpjt decompress a b --level 1 >/dev/null 2>&1
  [2]
  $ tpjt compress does-not-exist x >/dev/null 2>&1
  [1]
  $ ls
  bad.cmp
  bad.out
  empty
  empty.cmp
  empty.out
  plain
  seq.cmp
  seq.out
  seq.txt
