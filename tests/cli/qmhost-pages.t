qmhost document: the job ticket of one document, kept in the job ticket data block of the
reference host's document settings. The bundled scenario adds covers, inserts and overlapping
exceptions, saves, reloads, exports and writes the print instructions; the later exception wins
on the pages it covers (1-10 then 5-6 gives 1-4, 5-6 and 7-10).

  $ cp "$QM_SOURCE_DIR"/examples/special-pages.qmhost "$QM_SOURCE_DIR"/examples/special-pages.scenario .
  $ qmhost document special-pages.qmhost special-pages.scenario document.block > run.txt; echo $?; cat run.txt
  0
  cover front
  cover back
  insert 0: 1 inserts, 0 exceptions
  insert 4,8: 3 inserts, 0 exceptions
  exception 1-10: 3 inserts, 1 exceptions
  exception 5-6: 3 inserts, 3 exceptions
  save: 360 bytes in the data block
  reload: 360 bytes
  item       pages      settings
  front      -          PKeyCovers=OpKeyPrintSide1 PKeyFrontCoversBySize=OpKeySizeAuto PKeyFrontCoversByColor=OpKeyBlue PKeyFrontCoversByType=OpKeySysDef
  insert     0          PKeyInsertOptionsWhere=OpKeyInsertWhereBefore1 PKeyInsertsQuantity=1 PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyBlue PKeySplPagePaperType=OpKeySysDef
  insert     4          PKeyInsertOptionsWhere=OpKeyInsertWhereAfter PKeyInsertsQuantity=2 PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperType=OpKeySysDef
  insert     8          PKeyInsertOptionsWhere=OpKeyInsertWhereAfter PKeyInsertsQuantity=2 PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperType=OpKeySysDef
  exception  1-4        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyBlue PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  exception  5-6        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyYellow PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDup2Sided PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  exception  7-10       PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyBlue PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  back       -          PKeyCovers=OpKeyBlank PKeyBackCoversBySize=OpKeySizeAuto PKeyBackCoversByColor=OpKeyYellow PKeyBackCoversByType=OpKeySysDef
  export special-pages-out.tpf
  instructions tpif special-pages-instructions.bin: 2169 bytes

The stored document keeps the same special pages, and a second run starts from them.

  $ sed -n '/^item/,/^back/p' run.txt > table.txt
  $ qmhost pages special-pages.qmhost document.block | diff table.txt - && grep -c exception table.txt
  3
  $ printf 'pages\n' > show.scenario
  $ qmhost document special-pages.qmhost show.scenario document.block | diff table.txt - && grep -c exception table.txt
  3

At print time the block is read through the rendering callbacks over the same document
settings, and it is the block the user interface's side saved.

  $ printf 'printed\n' > printed.scenario
  $ qmhost document special-pages.qmhost printed.scenario document.block
  printed: 360 bytes, as the user interface reads them

The print instructions block: a 36-byte header (its size, the block kind 2, the payload's size),
then the job ticket.

  $ od -A n -t u4 -N 12 special-pages-instructions.bin | tr -s ' '
   36 2 2133
  $ echo $(( $(wc -c < special-pages-instructions.bin) - 36 ))
  2133
  $ tail -c +37 special-pages-instructions.bin | head -c 38; echo
  <?xml version="1.0" encoding="UTF-8"?>
  $ head -c 38 special-pages-out.tpf; echo
  <?xml version="1.0" encoding="UTF-8"?>

Importing a TPIF job ticket into the stored document: its inserts and exceptions replace the
document's, and the document is saved again.

  $ cp "$QM_SOURCE_DIR"/examples/jobticket.tpf .
  $ printf 'import jobticket.tpf\nsave\npages\n' > import.scenario
  $ qmhost document special-pages.qmhost import.scenario document.block > run2.txt; echo $?; cat run2.txt
  0
  import jobticket.tpf: taken
  save: 396 bytes in the data block
  item       pages      settings
  front      -          PKeyCovers=OpKeyPrintSide1 PKeyFrontCoversBySize=A4 2100 2970 PKeyFrontCoversByColor=OpKeyBlue PKeyFrontCoversByType=heavyweight
  insert     4          PKeyInsertOptionsWhere=OpKeyInsertWhereAfter PKeyInsertsQuantity=1 PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyYellow PKeySplPagePaperType=tab-stock
  insert     12         PKeyInsertOptionsWhere=OpKeyInsertWhereAfter PKeyInsertsQuantity=2 PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyPink PKeySplPagePaperType=OpKeySysDef
  exception  5-8        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyYellow PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDup1Sided PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  exception  20         PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperType=OpKeyTrans PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  back       -          PKeyCovers=OpKeyBlank PKeyBackCoversBySize=OpKeySizeAuto PKeyBackCoversByColor=OpKeyBlue PKeyBackCoversByType=heavyweight
  $ sed -n '/^item/,/^back/p' run2.txt > table2.txt
  $ qmhost pages special-pages.qmhost document.block | diff table2.txt - && grep -c exception table2.txt
  2

A data block too small for the ticket: the save is refused, and the block, the stored size and
the stored document keep what the previous save put there.

  $ sed 's/= 65535/= 300/' special-pages.qmhost > small.qmhost
  $ cat > grow.scenario <<'END'
  > exception 2-3 PKeySplPagePaperColor=OpKeyBlue
  > save
  > exception 5-6 PKeySplPagePaperColor=OpKeyYellow PKeySplPageDuplex=OpKeyDup2Sided
  > insert 1,2,3
  > save
  > reload
  > pages
  > END
  $ qmhost document small.qmhost grow.scenario small.block
  exception 2-3: 0 inserts, 1 exceptions
  save: 286 bytes in the data block
  exception 5-6: 0 inserts, 2 exceptions
  insert 1,2,3: 3 inserts, 2 exceptions
  save: JobTicketData::importFromBuffer(): Specified data size (329) is larger than can be stored (300)!
  reload: 286 bytes
  item       pages      settings
  front      -          PKeyCovers=OpKeyBlank PKeyFrontCoversBySize=OpKeySizeAuto PKeyFrontCoversByType=OpKeySysDef
  exception  2-3        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyBlue PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  back       -          PKeyCovers=OpKeyBlank PKeyBackCoversBySize=OpKeySizeAuto PKeyBackCoversByType=OpKeySysDef
  [1]
  $ wc -c < small.block
  286
  $ qmhost pages small.qmhost small.block
  item       pages      settings
  front      -          PKeyCovers=OpKeyBlank PKeyFrontCoversBySize=OpKeySizeAuto PKeyFrontCoversByType=OpKeySysDef
  exception  2-3        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyBlue PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  back       -          PKeyCovers=OpKeyBlank PKeyBackCoversBySize=OpKeySizeAuto PKeyBackCoversByType=OpKeySysDef

A TPIF file that is not a job ticket, an empty one and a missing one, and targets in a folder
that does not exist: each step is refused with the library's message, no file is made, and the
document keeps its special pages.

  $ printf '<?xml version="1.0"?>\n<note>hello</note>\n' > note.xml
  $ : > empty.tpf
  $ cat > bad.scenario <<'END'
  > import note.xml
  > import empty.tpf
  > import missing.tpf
  > export no-such-folder/out.tpf
  > instructions tpif no-such-folder/instructions.bin
  > pages
  > END
  $ cp small.block kept.block
  $ qmhost document small.qmhost bad.scenario small.block
  import: JobTicketLibrary::JobTicketManager::importTpifBuffer()(): Failed with return code enum of 30!
  import: JobTicketLibrary::JobTicketManager::importTpifBuffer()(): Failed with return code enum of 30!
  import: File::read(): CreateFile() failed to open file missing.tpf with GetLastError()=0x2.
  export: File::write\(\): CreateFile\(\) failed to open/create file no-such-folder/out\.tpf with GetLastError\(\)=0x[23]\. (re)
  instructions: File::write\(\): CreateFile\(\) failed to open/create file no-such-folder/instructions\.bin with GetLastError\(\)=0x[23]\. (re)
  item       pages      settings
  front      -          PKeyCovers=OpKeyBlank PKeyFrontCoversBySize=OpKeySizeAuto PKeyFrontCoversByType=OpKeySysDef
  exception  2-3        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperColor=OpKeyBlue PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  back       -          PKeyCovers=OpKeyBlank PKeyBackCoversBySize=OpKeySizeAuto PKeyBackCoversByType=OpKeySysDef
  [1]
  $ cmp kept.block small.block && echo unchanged
  unchanged
  $ test -e no-such-folder || echo no file made
  no file made

A TPIF file larger than any job ticket (above 64 MB) is refused before it is read, and a folder
is never opened as a file; the stored document keeps its block.

  $ truncate -s 70M huge.tpf && mkdir folder.tpf
  $ printf 'import huge.tpf\nimport folder.tpf\n' > unreadable.scenario
  $ qmhost document small.qmhost unreadable.scenario small.block
  import: File::read\(\): ReadFile\(\) failed or didn't read the expected number of bytes for file huge\.tpf with handle 0x0+ and GetLastError\(\)=0xfffffffc\. (re)
  import: File::read(): CreateFile() failed to open file folder.tpf with GetLastError()=0xffffffff.
  [1]
  $ cmp kept.block small.block && echo unchanged
  unchanged

A stored document larger than the host's block, and one whose block is damaged: qmhost says so,
and a scenario on the damaged one leaves it as it was.

  $ qmhost pages small.qmhost document.block
  qmhost pages: the document's job ticket data block (396 bytes) does not fit the host's PKeyTpjtManagedData
  [1]
  $ printf 'not a block at all' > junk.block
  $ cp junk.block damaged.block
  $ qmhost pages special-pages.qmhost damaged.block
  qmhost pages: JobTicketLibrary::JobTicketManager::createSessionFromJobTicketData()(): Failed with return code enum of 17!
  [1]
  $ printf 'pages\nsave\n' > touch.scenario
  $ qmhost document special-pages.qmhost touch.scenario damaged.block
  pages: JobTicketLibrary::JobTicketManager::createSessionFromJobTicketData()(): Failed with return code enum of 17!
  save: JobTicketLibrary::JobTicketManager::createSessionFromJobTicketData()(): Failed with return code enum of 17!
  [1]
  $ cmp junk.block damaged.block && echo unchanged
  unchanged

At most 250 inserts and 250 exceptions: a page list that would add the 251st is refused as a
whole, and the lists keep what they held.

  $ cat > full.scenario <<'END'
  > insert 1-251
  > insert 1-250
  > insert 300
  > exception 1-400 PKeySplPagePaperColor=OpKeyBlue
  > exception 1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,43,45,47,49,51,53,55,57,59,61,63,65,67,69,71,73,75,77,79,81,83,85,87,89,91,93,95,97,99,101,103,105,107,109,111,113,115,117,119,121,123,125,127,129,131,133,135,137,139,141,143,145,147,149,151,153,155,157,159,161,163,165,167,169,171,173,175,177,179,181,183,185,187,189,191,193,195,197,199,201,203,205,207,209,211,213,215,217,219,221,223,225,227,229,231,233,235,237,239,241,243,245,247,249
  > exception 251
  > exception 2
  > END
  $ qmhost document special-pages.qmhost full.scenario
  insert: SpecialPageItemList::checkListSize(): The specified list size (251) is larger than the maximum allowable number of items (250)!
  insert 1-250: 250 inserts, 0 exceptions
  insert: SpecialPageItemList::checkListSize(): The specified list size (251) is larger than the maximum allowable number of items (250)!
  exception 1-400: 250 inserts, 1 exceptions
  exception 1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,43,45,47,49,51,53,55,57,59,61,63,65,67,69,71,73,75,77,79,81,83,85,87,89,91,93,95,97,99,101,103,105,107,109,111,113,115,117,119,121,123,125,127,129,131,133,135,137,139,141,143,145,147,149,151,153,155,157,159,161,163,165,167,169,171,173,175,177,179,181,183,185,187,189,191,193,195,197,199,201,203,205,207,209,211,213,215,217,219,221,223,225,227,229,231,233,235,237,239,241,243,245,247,249: 250 inserts, 250 exceptions
  exception: SpecialPageItemList::checkListSize(): The specified list size (252) is larger than the maximum allowable number of items (250)!
  exception 2: 250 inserts, 250 exceptions
  [1]

A page list outside the pages a dialog takes is refused with the parser's message; a setting
the item does not have and an unknown step do not parse and stop the scenario.

  $ printf 'exception 1-2 PKeyNoSuchKey=1\n' > s1.scenario
  $ qmhost document small.qmhost s1.scenario
  qmhost document: line 1: the item has no setting PKeyNoSuchKey
  [1]
  $ printf 'exception 0-2\n' > s2.scenario
  $ qmhost document small.qmhost s2.scenario
  exception: PagesParser::parsePages(): One or both of the from (0) and to (2) values are below the minimum allowable page number (1)!
  [1]
  $ printf 'bind\n' > s3.scenario
  $ qmhost document small.qmhost s3.scenario
  qmhost document: line 1: unknown step bind
  [1]
  $ qmhost pages small.qmhost 2> usage.txt; echo $?; head -1 usage.txt
  2
  qmhost pages: pages takes a host description and a document

Exception pages keep their own color choice, halftone, anti-aliasing, a custom tone
reproduction curve and image shift through the data block, a TPIF export and its import into
another document.

  $ cat > own.scenario <<'END'
  > exception 3-4 PKeySplPageColorSelect=OpKeyPrintAsGrayscale PKeySplPageAntiAliasing=OpKeyOff PKeySplPageHalftoneScreen=OpKey120lpi PKeySplPageTrc=OpKeyCustom PKeySplPageTrcCustom=Warm PKeyExceptShiftOptions=OpKeyISIndependent PKeyExceptShiftSide1X=12
  > save
  > reload
  > pages
  > export own.tpf
  > END
  $ qmhost document special-pages.qmhost own.scenario own.block | grep -v '^front\|^back' > own.txt; cat own.txt
  exception 3-4: 0 inserts, 1 exceptions
  save: 363 bytes in the data block
  reload: 363 bytes
  item       pages      settings
  exception  3-4        PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKey120lpi PKeySplPageAntiAliasing=OpKeyOff PKeySplPageColorSelect=OpKeyPrintAsGrayscale PKeySplPageTrc=OpKeyCustom PKeySplPageTrcCustom=Warm PKeyExceptShiftOptions=OpKeyISIndependent PKeyExceptShiftSide1X=12 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  export own.tpf
  $ grep -o '<trc syntax="collection"><trc-name[^>]*>Warm</trc-name>' own.tpf
  <trc syntax="collection"><trc-name syntax="name" xml:space="preserve">Warm</trc-name>
  $ printf 'import own.tpf\npages\n' > own-import.scenario
  $ qmhost document special-pages.qmhost own-import.scenario other.block | grep '^exception' | diff - <(grep '^exception  ' own.txt) && echo same
  same

Page lists at their edges: page 0 takes an insert before the first page; an open range runs to
the host's largest page (9999); a page beyond it, a range that runs backwards, a stray character
and a lone hyphen are refused with the parser's message, and the lists keep what they held.

  $ printf 'insert 0\nexception 1-\nexception 10000\nexception 4294967296\ninsert 3-2\nexception 1,,x\nexception -\npages\n' > edges.scenario
  $ qmhost document special-pages.qmhost edges.scenario
  insert 0: 1 inserts, 0 exceptions
  exception 1-: 1 inserts, 1 exceptions
  exception: PagesParser::parsePages(): One or both of the from (10000) and to (10000) values exceed the maximum allowable page number (9999)!
  exception: PagesParser::parsePages(): One or both of the from (4294967296) and to (4294967296) values exceed the maximum allowable page number (9999)!
  insert: PageRange::setRange(): From (3) > To (2)!
  exception: PagesParser::parsePages(): Encountered an invalid character (x)!
  exception: PagesParser::parsePages(): Expecting a number next, but encountered the end of text!
  item       pages      settings
  front      -          PKeyCovers=OpKeyBlank PKeyFrontCoversBySize=OpKeySizeAuto PKeyFrontCoversByType=OpKeySysDef
  insert     0          PKeyInsertOptionsWhere=OpKeyInsertWhereBefore1 PKeyInsertsQuantity=1 PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperType=OpKeySysDef
  exception  1-9999     PKeySplPagePaperSize=OpKeySizeAuto PKeySplPagePaperType=OpKeySysDef PKeySplPageDuplex=OpKeyDupPntrDefault PKeySplPageHalftoneScreen=OpKeyPrinterDefault PKeySplPageAntiAliasing=OpKeyPrnDef PKeySplPageColorSelect=OpKeyPrnDef PKeySplPageTrc=OpKeyPrinterDefault PKeyExceptShiftOptions=OpKeyISPrinterDefault PKeyExceptShiftSide1X=0 PKeyExceptShiftSide1Y=0 PKeyExceptShiftSide2X=0 PKeyExceptShiftSide2Y=0
  back       -          PKeyCovers=OpKeyBlank PKeyBackCoversBySize=OpKeySizeAuto PKeyBackCoversByType=OpKeySysDef
  [1]
