tpjt convert --to ps: the PostScript job ticket comments of a ticket, with the traits of a
printer model (the generic model 1 by default).

  $ printf '<tcap><copies syntax="integer">3</copies><job-name syntax="name">Report</job-name><sides syntax="keyword">two-sided-long-edge</sides></tcap>' > ticket.tcap
  $ tpjt convert ticket.tcap --to ps -o ticket.ps && cat ticket.ps | tr -d '\r'
  %TVObegin: 001.0300
  %TVOtitle: Report
  %TVOsenderName: 
  %TVOcopyCount: 3
  %TVOrequirements: duplex
  %TVOdisposition: PRINT
  %TVOdeleteSource: False
  %TVOend
  $ tpjt convert ticket.tcap --to ps --model 999 -o other.ps; test -e other.ps || echo 'no output'
  019:000:[0-9]+ (re)
  PrinterModel::getModelInfoIndex(): Could not find the model enumeration value (999) in the table of printer model information.
  no output

tpjt validate: the problems of a ticket against a TCAP document, one line each, exit 3 when
there is any; --fix writes the fixed ticket.

  $ printf '<tcap><job-creation-attributes-supported syntax="1setOf"><value syntax="keyword">copies</value><value syntax="keyword">job-name</value></job-creation-attributes-supported><copies-supported syntax="rangeOfInteger"><lower-bound syntax="integer">1</lower-bound><upper-bound syntax="integer">2</upper-bound></copies-supported><job-name-allowable-char-limit syntax="integer">3</job-name-allowable-char-limit></tcap>' > printer.tcap
  $ tpjt validate ticket.tcap --capabilities printer.tcap
  UnsupportedValue /copies[0]: copies: 3
  FailedRangeCapability /job-name[0]: job-name (3)
  UnsupportedAttribute /sides[0]: sides
  [3]
  $ tpjt validate ticket.tcap --capabilities printer.tcap --fix -o fixed.tcap && tpjt validate fixed.tcap --capabilities printer.tcap && tpjt convert fixed.tcap --to ps -o fixed.ps && grep -c TVO fixed.ps && grep title fixed.ps
  UnsupportedValue /copies[0]: copies: 3
  FailedRangeCapability /job-name[0]: job-name (3)
  UnsupportedAttribute /sides[0]: sides
  6
  %TVOtitle: Rep

The generic printer's built-in capabilities come from the resource library; the example
ticket fits them.

  $ tpjt validate "$QM_SOURCE_DIR/examples/jobticket.tpf" --resources "$QM_RESOURCE_LIBRARY"
  $ tpjt validate ticket.tcap --resources "$QM_RESOURCE_LIBRARY" --model 1
  $ tpjt validate ticket.tcap
  $ tpjt validate ticket.tcap --caps printer.tcap --resources "$QM_RESOURCE_LIBRARY"
  tpjt validate: one input file, and --capabilities TCAP or --resources LIBRARY or neither
  usage: .* (re)
  [2]

Problem lines show what the ticket holds with its control characters escaped.

  $ printf '<tcap><job-creation-attributes-supported syntax="1setOf"><value syntax="keyword">sides</value></job-creation-attributes-supported><sides-supported syntax="1setOf"><value syntax="keyword">one-sided</value></sides-supported></tcap>' > sides.tcap
  $ printf '<tcap><sides syntax="keyword">x&#13;y</sides></tcap>' > cr.tcap && tpjt validate cr.tcap --capabilities sides.tcap
  UnsupportedValue /sides[0]: sides: x\x0Dy
  [3]
