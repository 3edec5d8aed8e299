qmhost ticket writes the driver settings of a host description as a job ticket; qmhost apply
imports a job ticket into them and prints every feature key whose value changed. The example
driver has every key of a job's settings, the optional ones included.

  $ cp "$QM_SOURCE_DIR/examples/driver-settings.qmhost" driver.qmhost
  $ qmhost ticket driver.qmhost -o job.tpf && cat job.tpf
  <?xml version="1.0" encoding="UTF-8"?>
  <!DOCTYPE tpif SYSTEM "tpif-v02030a.dtd">
  <tpif version="1.0" dova-version="2.01" xml:lang="en-US"><job-template-attributes><sides syntax="keyword">one-sided</sides><toner-saver syntax="keyword">none</toner-saver><media-col syntax="collection"><media-size syntax="collection"><x-dimension syntax="integer">21000</x-dimension><y-dimension syntax="integer">29700</y-dimension></media-size></media-col><sheet-collate syntax="keyword">uncollated</sheet-collate></job-template-attributes></tpif>
  $ qmhost ticket driver.qmhost --format stpif -o job.stpif && cat job.stpif
  <?xml version="1.0" encoding="UTF-8"?>
  <stpif xml:lang="en-US"><a s="k">c</a><cr s="k">si</cr><o s="c"><P s="c"><Q s="i">21000</Q><R s="i">29700</R></P></o><B s="k">b</B></stpif>

A full round trip changes nothing: the driver's own ticket, in either form, applied to it prints
no change, the description comes back byte for byte, and its ticket is the same again.

  $ qmhost apply driver.qmhost job.tpf -o again.qmhost && cmp driver.qmhost again.qmhost
  $ qmhost apply driver.qmhost job.stpif -o again.qmhost && cmp driver.qmhost again.qmhost
  $ qmhost ticket again.qmhost -o again.tpf && cmp job.tpf again.tpf

Copies: 5 copies set the driver's count and let the application's count be used.

  $ tpjt set job.tpf copies=5 -o copies5.tpf
  $ qmhost apply driver.qmhost copies5.tpf -o copies5.qmhost
  MSKEY_COPIES: 1 -> 5
  PKeyCopies: OpKeyPrinterDefault -> OpKeyUseApp
  PKeyCopiesValue: 1 -> 5
  $ grep -E 'COPIES|PKeyCopies' copies5.qmhost
  feature PKeyCopies = OpKeyUseApp
  feature MSKEY_COPIES = 5
  feature PKeyCopiesValue = 5
  feature PKeyCopiesOverrideValue = 1
  $ qmhost ticket copies5.qmhost -o back.tpf && tpjt get back.tpf copies
  5

12000 copies are more than the printer supports: its capabilities fix the count, and apply says
so (before the changes); the count stays as it was.

  $ tpjt set job.tpf copies=12000 -o copies12000.tpf
  $ qmhost apply driver.qmhost copies12000.tpf -o copies12000.qmhost
  qmhost apply: the printer's capabilities changed the job ticket
  PKeyCopies: OpKeyPrinterDefault -> OpKeyUseApp
  $ grep -E '^feature (MSKEY_COPIES|PKeyCopiesValue) ' copies12000.qmhost
  feature MSKEY_COPIES = 1
  feature PKeyCopiesValue = 1

A stock size that the printer does not know (123 x 456 mm) is taken out by the capabilities;
the document size goes back to automatic.

  $ sed -e 's|>21000<|>12300<|' -e 's|>29700<|>45600<|' job.tpf > odd-size.tpf
  $ qmhost apply driver.qmhost odd-size.tpf -o odd-size.qmhost
  qmhost apply: the printer's capabilities changed the job ticket
  MSKEY_FORMNAME: A4 2100 2970 -> OpKeySizeAuto
  PKeyCustomPaperSizeUnits: OpKeyMillimeters -> OpKeyInches
  TKEY_DOC_STICKY_CUSTOM_HEIGHT: 2970 -> 0
  TKEY_DOC_STICKY_CUSTOM_WIDTH: 2100 -> 0

Recycled paper is the driver's paper type, and goes out again as the recycled medium.

  $ tpjt set job.tpf media-recycled=standard -o recycled.tpf
  $ qmhost apply driver.qmhost recycled.tpf -o recycled.qmhost
  PKeyMediaType: OpKeySysDef -> OpKeyRecycled
  $ qmhost ticket recycled.qmhost -o back.tpf && tpjt get back.tpf media-recycled
  standard

Two-sided printing: the pick-one feature takes the option. A driver without the feature takes
the rest of the ticket and leaves the missing feature out; its ticket has no "sides".

  $ tpjt set job.tpf sides=two-sided-long-edge copies=2 -o duplex.tpf
  $ qmhost apply driver.qmhost duplex.tpf -o duplex.qmhost
  MSKEY_COPIES: 1 -> 2
  PKeyCopies: OpKeyPrinterDefault -> OpKeyUseApp
  PKeyCopiesValue: 1 -> 2
  PKeyDuplex: OpKeyDup1Sided -> OpKeyDup2Sided
  $ grep -v '^feature PKeyDuplex ' driver.qmhost > simplex.qmhost
  $ qmhost apply simplex.qmhost duplex.tpf -o simplex2.qmhost
  MSKEY_COPIES: 1 -> 2
  PKeyCopies: OpKeyPrinterDefault -> OpKeyUseApp
  PKeyCopiesValue: 1 -> 2
  $ grep -c PKeyDuplex simplex2.qmhost
  0
  [1]
  $ qmhost ticket simplex.qmhost -o simplex.tpf && tpjt get simplex.tpf sides
  tpjt: sides is not specified
  [1]

A ticket that cannot be imported changes nothing and writes nothing; without -o the
description itself is rewritten, and only on success.

  $ printf '<tpif' > broken.tpf
  $ cp driver.qmhost inplace.qmhost
  $ qmhost apply inplace.qmhost broken.tpf -o never.qmhost
  qmhost apply: JobTicketLibrary::importJobTicket(): Failed with return code enum of 30!
  [1]
  $ qmhost apply inplace.qmhost broken.tpf
  qmhost apply: JobTicketLibrary::importJobTicket(): Failed with return code enum of 30!
  [1]
  $ cmp driver.qmhost inplace.qmhost && test ! -e never.qmhost

A value that a description line cannot hold (a named stock with a colon) fails the same way,
before anything is printed or written.

  $ tpjt set job.tpf "media=Stock: blue" -o colon.tpf
  $ qmhost apply inplace.qmhost colon.tpf -o never.qmhost
  qmhost apply: the value of PKeyNamedPaperDoc cannot be written in a description: Stock: blue
  [1]
  $ cmp driver.qmhost inplace.qmhost && test ! -e never.qmhost
  $ qmhost apply inplace.qmhost copies5.tpf
  MSKEY_COPIES: 1 -> 5
  PKeyCopies: OpKeyPrinterDefault -> OpKeyUseApp
  PKeyCopiesValue: 1 -> 5
  $ cmp inplace.qmhost copies5.qmhost

Usage errors exit 2.

  $ qmhost ticket driver.qmhost
  qmhost ticket: ticket takes a host description and -o OUT
  usage: qmhost COMMAND ...
    qmhost run [--plugin PATH] DESCRIPTION SCENARIO   run a scenario against the plug-in
    qmhost exports [--plugin PATH]                     list the plug-in's exports
    qmhost document [--resources FILE] DESCRIPTION SCENARIO [DOCUMENT]   run a job ticket scenario on a document
    qmhost pages [--resources FILE] DESCRIPTION DOCUMENT   print a stored document's special pages
    qmhost ticket DESCRIPTION -o OUT [--format tpif|stpif]   the driver settings as a job ticket
    qmhost apply DESCRIPTION TICKET [-o DESCRIPTION2]  a job ticket into the driver settings
  [2]
  $ qmhost ticket driver.qmhost --format pdf -o x.tpf 2>&1 | head -1
  qmhost ticket: --format is tpif or stpif
