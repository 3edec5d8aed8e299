qmhost document with the job notes, PCL trays and color settings of a document: they are saved
into the job ticket data block with the special pages, come back from it, travel in a TPIF job
ticket, and are kept by a document that imports it.

  $ cp "$QM_SOURCE_DIR"/examples/job-components.qmhost "$QM_SOURCE_DIR"/examples/job-components.scenario .
  $ qmhost document job-components.qmhost job-components.scenario document.block
  notes
  tray 1: 1 trays
  tray 23: 2 trays
  color
  exception 2-3: 0 inserts, 1 exceptions
  save: 406 bytes in the data block
  reload: 406 bytes
  notes      PKeyJobName=Minutes PKeySenderName=Ana PKeyBannerMessage=Staple
  tray 1     PKeyMediaType=OpKeyTrans
  tray 23    PKeyMediaColor=OpKeyYellow
  color      PKeyColorSelect=OpKeyColor PKeyLightness=15 PKeyLightnessPrinterDefault=OpKeyPrinterDefaultFalse PKeyRGBColorSpaceImagesProfile=OpKeyCustom PKeyRGBColorSpaceImagesProfileCustom=Studio
  export job-components-out.tpf

The stored document gives the same components to a later run; the exported ticket carries the
trays with their PCL paper source numbers.

  $ printf 'components\n' > show.scenario
  $ qmhost document job-components.qmhost show.scenario document.block > shown.txt; echo $?
  0
  $ qmhost document job-components.qmhost job-components.scenario again.block | sed -n '/^notes  /,/^color/p' | diff - shown.txt && echo same
  same
  $ grep -o '<paper-source-number syntax="enum">[0-9]*</paper-source-number>' job-components-out.tpf
  <paper-source-number syntax="enum">1</paper-source-number>
  <paper-source-number syntax="enum">23</paper-source-number>

A fresh document imports the ticket: its components are the exported ones, and its save keeps
them.

  $ printf 'import job-components-out.tpf\nsave\ncomponents\n' > import.scenario
  $ qmhost document job-components.qmhost import.scenario imported.block
  import job-components-out.tpf: taken
  save: 406 bytes in the data block
  notes      PKeyJobName=Minutes PKeySenderName=Ana PKeyBannerMessage=Staple
  tray 1     PKeyMediaType=OpKeyTrans
  tray 23    PKeyMediaColor=OpKeyYellow
  color      PKeyColorSelect=OpKeyColor PKeyLightness=15 PKeyLightnessPrinterDefault=OpKeyPrinterDefaultFalse PKeyRGBColorSpaceImagesProfile=OpKeyCustom PKeyRGBColorSpaceImagesProfileCustom=Studio
  $ qmhost document job-components.qmhost show.scenario imported.block | diff - shown.txt && echo same
  same

A tray number that names no PCL tray is refused with the library's message and the trays stay as
they were; a number that does not parse stops the scenario.

  $ printf 'tray 7 PKeyMediaType=OpKeyTrans\ncomponents\n' > bad.scenario
  $ qmhost document job-components.qmhost bad.scenario document.block
  tray: PclTraySettings::validateTray(): Tray (7) is not a valid tray enum! Discovered in PclTraySettings::PclTraySettings().
  notes      PKeyJobName=Minutes PKeySenderName=Ana PKeyBannerMessage=Staple
  tray 1     PKeyMediaType=OpKeyTrans
  tray 23    PKeyMediaColor=OpKeyYellow
  color      PKeyColorSelect=OpKeyColor PKeyLightness=15 PKeyLightnessPrinterDefault=OpKeyPrinterDefaultFalse PKeyRGBColorSpaceImagesProfile=OpKeyCustom PKeyRGBColorSpaceImagesProfileCustom=Studio
  [1]
  $ printf 'tray two\n' > unparsed.scenario
  $ qmhost document job-components.qmhost unparsed.scenario document.block
  qmhost document: line 1: expected a tray number: two
  [1]
