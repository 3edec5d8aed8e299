qmhost with the bundled production printer: the plug-in starts a device status session in the
background, answers installable options from what the device reports, and ends the session on
cleanup. The status library stand-in logs every call (TBD32_LOG) and reads its device from
TBD32_DEVICE.

  $ export TBD32_LOG=$PWD/tbd32.log TBD32_DEVICE=$QM_SOURCE_DIR/examples/device-running.txt
  > cp "$QM_SOURCE_DIR"/examples/production.* .
  > cat >> production.scenario <<'END'
  > bidi-log
  > END
  > qmhost run production.qmhost production.scenario
  ProdInit -> 1
  ProdStartup -> 1
  ProdGetDevPropSetting Option2 -> 1 Tray3
  ProdCleanup
  product state: none
  TbdSetCommunityStrings printer=Production 1 community=public
  TbdStartBidiSession printer=Production 1 address=192.0.2.17 device=65552 help=qmprod.chm flags=1021
  TbdEndBidiSession printer=Production 1

The driver configuration file can switch all bidi off: the status library is never called.

  $ export TBD32_LOG=$PWD/tbd32.log TBD32_DEVICE=$QM_SOURCE_DIR/examples/device-running.txt
  > cp "$QM_SOURCE_DIR"/examples/production.* .
  > printf '[CustomOptions]\nDisableAllBiDi=1\n' > production.cfg
  > printf 'init\ndevprop Option2\ncleanup\nbidi-log\n' > off.scenario
  > qmhost run production.qmhost off.scenario
  ProdInit -> 1
  ProdGetDevPropSetting Option2 -> 0
  ProdCleanup

Server bidi on a configuration update: the installable options follow the "TbdConfig" value.

  $ printf 'printer p\nfeature PKeyServerBidi = On : Off On\nprinter-data TbdConfig = block 276 u32@4=0x23\n' > server.qmhost
  > printf 'config-update\nsets\nstate\n' > server.scenario
  > qmhost run server.qmhost server.scenario
  ProdConfigUpdate -> 1
  set Option1 = 1 (flags 0)
  set Option2 = 1 (flags 0)
  set Option3 = 1 (flags 0)
  product state: none

A scenario that ends without cleanup is cleaned up by the host: the session still ends.

  $ export TBD32_LOG=$PWD/tbd32.log TBD32_DEVICE=$QM_SOURCE_DIR/examples/device-running.txt
  > rm -f tbd32.log
  > cp "$QM_SOURCE_DIR"/examples/production.* .
  > printf 'init\n' > open.scenario
  > qmhost run production.qmhost open.scenario && cut -d' ' -f1 tbd32.log
  ProdInit -> 1
  TbdSetCommunityStrings
  TbdStartBidiSession
  TbdEndBidiSession
