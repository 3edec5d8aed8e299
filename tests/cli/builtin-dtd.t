tpjt reads and writes TPIF documents with no DTD installed and no setting: the DTD built into
the library is the default. A DTD folder that is named must hold the DTD.

  $ mkdir empty && QM_COMMON_APPDATA="$PWD/empty" tpjt show "$QM_SOURCE_DIR/examples/jobticket.tpf" | head -n 3
  job-name (name) = Quarterly report
  requesting-user-name (name) = jdoe
  copies (integer) = 25
  $ QM_COMMON_APPDATA="$PWD/empty" tpjt convert "$QM_SOURCE_DIR/examples/jobticket.tpf" --to persistent -o ex.pst && QM_COMMON_APPDATA="$PWD/empty" tpjt convert ex.pst --to tpif -o ex.tpf && QM_COMMON_APPDATA="$PWD/empty" tpjt show ex.tpf | head -n 1
  job-name (name) = Quarterly report
  $ tpjt show "$QM_SOURCE_DIR/examples/jobticket.tpf" --dtd "$PWD/empty" 2>&1 | tr -d '\r' | tail -n 1
  Error Code 111/0x6f: Reason=Cannot read the DTD '.*/empty[/\\]tpif-v02030a.dtd' (re)
