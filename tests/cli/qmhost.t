qmhost: the reference host loads the plug-in from its own folder and lists its exports.

  $ qmhost exports
  ProdInit
  ProdStartup
  ProdCleanup
  ProdConfigUpdate
  ProdGetDevPropSetting
  Win32QueryReqInfo
  Win32ProductPipe
  Win32SignalEvent
  Win32FeatureUpdated
  Win32FeatureOptUpdated
  HavePrivateFeaturesOnPageChanged
  ProcessDynCombo
  ProductWinProc
  ProdStartDocPost
  ProdEndOfDoc
  ProdQueryExtraRenData
  ProdValidateDmForPrinting
  ProdPromptForPerJobData

A driver whose product code the plug-in does not know: the product state lives from ProdInit to
ProdCleanup, no installable option is answered, and the plug-in asked for the product code and
the configuration file's driver name only.

  $ cat > unknown.qmhost <<'END'
  > printer "Office 1"
  > flags 12
  > request TpdReqProductData1 = XX01
  > feature Option1 = 0 : 0 1
  > END
  $ cat > lifecycle.scenario <<'END'
  > state
  > init
  > state
  > startup
  > devprop Option1
  > opt-updated
  > sets
  > requests
  > cleanup
  > state
  > config-update
  > state
  > END
  $ qmhost run unknown.qmhost lifecycle.scenario
  product state: none
  ProdInit -> 1
  product state: present
  ProdStartup -> 1
  ProdGetDevPropSetting Option1 -> 0
  Win32FeatureOptUpdated
  request TpdReqProductData1
  ProdCleanup
  product state: none
  ProdConfigUpdate -> 1
  product state: none

Errors: a description that does not parse, a step the host does not know, a missing plug-in.

  $ printf 'printer x\nfeature PKeyA = B : C D\n' > bad.qmhost
  $ qmhost run bad.qmhost lifecycle.scenario
  qmhost run: line 2: the value is not one of the options
  [1]
  $ printf 'init\nfly\n' > bad.scenario
  $ qmhost run unknown.qmhost bad.scenario
  ProdInit -> 1
  qmhost run: line 2: unknown step fly
  [1]
  $ qmhost exports --plugin no-such-plugin.so
  qmhost exports: cannot load the plug-in no-such-plugin.so \(error [0-9]+\) (re)
  [1]

Usage errors exit 2.

  $ qmhost
  usage: qmhost COMMAND ...
    qmhost run [--plugin PATH] DESCRIPTION SCENARIO   run a scenario against the plug-in
    qmhost exports [--plugin PATH]                     list the plug-in's exports
    qmhost document [--resources FILE] DESCRIPTION SCENARIO [DOCUMENT]   run a job ticket scenario on a document
    qmhost pages [--resources FILE] DESCRIPTION DOCUMENT   print a stored document's special pages
    qmhost ticket DESCRIPTION -o OUT [--format tpif|stpif]   the driver settings as a job ticket
    qmhost apply DESCRIPTION TICKET [-o DESCRIPTION2]  a job ticket into the driver settings
  [2]
  $ qmhost run only-one
  qmhost run: run takes a host description and a scenario
  usage: qmhost COMMAND ...
    qmhost run [--plugin PATH] DESCRIPTION SCENARIO   run a scenario against the plug-in
    qmhost exports [--plugin PATH]                     list the plug-in's exports
    qmhost document [--resources FILE] DESCRIPTION SCENARIO [DOCUMENT]   run a job ticket scenario on a document
    qmhost pages [--resources FILE] DESCRIPTION DOCUMENT   print a stored document's special pages
    qmhost ticket DESCRIPTION -o OUT [--format tpif|stpif]   the driver settings as a job ticket
    qmhost apply DESCRIPTION TICKET [-o DESCRIPTION2]  a job ticket into the driver settings
  [2]

A scenario that stops with the product state alive is cleaned up after (the sanitizer builds
find no leak).

  $ printf 'printer p\nrequest TpdReqProductData1 = QM10\n' > plain.qmhost
  $ printf 'init\nstate\n' > open.scenario
  $ qmhost run plain.qmhost open.scenario
  ProdInit -> 1
  product state: present

Help: --help prints the commands on stdout and succeeds.

  $ qmhost --help | head -2
  usage: qmhost COMMAND ...
    qmhost run [--plugin PATH] DESCRIPTION SCENARIO   run a scenario against the plug-in
