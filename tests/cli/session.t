tpjt new, get, set and instructions work through a job ticket session of the flat API, as the
plug-in does: the ticket is imported into a session for a printer (the generic production
printer, model 1, unless --model says otherwise), read and changed feature by feature, and
exported again.

  $ tpjt get "$QM_SOURCE_DIR/examples/jobticket.tpf" copies
  25
  $ tpjt get "$QM_SOURCE_DIR/examples/jobticket.tpf" media
  iso-a4-white

set writes in the form of its input unless --to names another; the values take the form of
the feature's syntax.

  $ tpjt set "$QM_SOURCE_DIR/examples/jobticket.tpf" copies=3 job-name="Weekly report" --to persistent -o ticket.state
  $ head -c 8 ticket.state | od -An -tx1
   08 00 00 00 01 00 08 03
  $ tpjt get ticket.state copies && tpjt get ticket.state job-name
  3
  Weekly report
  $ tpjt set ticket.state page-ranges=2-9 printer-resolution=600x1200,3 && tpjt get ticket.state page-ranges && tpjt get ticket.state printer-resolution
  2-9
  600x1200,3
  $ head -c 8 ticket.state | od -An -tx1
   08 00 00 00 01 00 08 03

An empty value unspecifies; reading an unspecified feature exits 1.

  $ tpjt set ticket.state media= && tpjt get ticket.state media
  tpjt: media is not specified
  [1]

new writes an empty ticket.

  $ tpjt new --to tpif -o empty.tpf && tr -d '\r' < empty.tpf
  <?xml version="1.0" encoding="UTF-8"?>
  <!DOCTYPE tpif SYSTEM "tpif-v02030a.dtd">
  <tpif version="1.0" dova-version="2.01" xml:lang="en-US"/>
  $ tpjt get empty.tpf copies
  tpjt: copies is not specified
  [1]

new takes values with --set, and ranges with --range. Without a title or a sender the comments
name the resource library's defaults.

  $ tpjt new --format persistent -o made.state --set copies=4 --range page-ranges=3-7 --set media=iso-a4-white
  $ tpjt get made.state copies && tpjt get made.state page-ranges
  4
  3-7
  $ tpjt instructions made.state | tr -d '\r' | head -3
  %TVObegin: 001.0300
  %TVOtitle: Untitled
  %TVOsenderName: Unknown sender
  $ tpjt new --format tpif -o bad.tpf --range copies=x-2
  tpjt new: LOWER-UPPER
  usage: tpjt new --format tpif|persistent -o OUT [--set FEATURE=VALUE]... [--range FEATURE=LOWER-UPPER]... [SESSION OPTIONS]
  [2]
  $ test -e bad.tpf
  [1]
  $ tpjt get made.state copies --set copies=1
  tpjt get: --set and --range belong to new and set
  usage: tpjt get FILE FEATURE [--index N] [SESSION OPTIONS]
  [2]

instructions prints what travels with a print job: the PostScript job ticket comments by default.

  $ tpjt instructions ticket.state | tr -d '\r' | head -4
  %TVObegin: 001.0300
  %TVOtitle: Weekly report
  %TVOsenderName: jdoe
  %TVOjobStartMessage: Covers: blue card from shelf 3.
  $ tpjt instructions ticket.state --kind tpif | tr -d '\r' | grep -c '<copies'
  1

Failures: an unknown feature or model, a value of the wrong form, a file that is no ticket. A
refused set leaves its file as it was.

  $ tpjt get ticket.state no-such-feature
  012:000:[0-9]+ (re)
  FeatureDataBase::getFeatureInfo( UniqueID ) could not find requested ID 'no-such-feature'
  [1]
  $ tpjt get --model 9999 ticket.state copies
  tpjt: TPJT_openSession() returned 29
  [1]
  $ cp ticket.state before.state && tpjt set ticket.state copies=many
  tpjt set: the feature takes a number
  usage: tpjt set FILE FEATURE=VALUE... [--set FEATURE=VALUE]... [--range FEATURE=LOWER-UPPER]... [--index N] [--to tpif|persistent] [-o OUT] [SESSION OPTIONS]
  [2]
  $ cmp before.state ticket.state && echo unchanged
  unchanged
  $ printf 'not a ticket' > bad.tpf && tpjt get bad.tpf copies
  tpjt: TPJT_importJobTicket\(\) returned [0-9]+ (re)
  [1]
  $ tpjt get ticket.state cover-front
  tpjt get: a collection is read through its members
  usage: tpjt get FILE FEATURE [--index N] [SESSION OPTIONS]
  [2]

tpjt new takes the form as --format (--to is the same option); get prints what a ticket holds
with its control characters escaped.

  $ tpjt new --format persistent -o named.state && tpjt set named.state job-name="$(printf 'a\tb\nc')" && tpjt get named.state job-name
  a\x09b\x0Ac
  $ printf '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE tpif SYSTEM "tpif-v02030a.dtd">\n<tpif version="1.0" dova-version="2.01" xml:lang="en-US"><tpif-operation-attributes><job-name syntax="name" xml:space="preserve">x&#13;y</job-name></tpif-operation-attributes></tpif>' > cr.tpf && tpjt get cr.tpf job-name
  x\x0Dy
  $ tpjt new --format xml -o x
  tpjt new: --format (or --to) takes tpif or persistent
  usage: tpjt new --format tpif|persistent -o OUT [--set FEATURE=VALUE]... [--range FEATURE=LOWER-UPPER]... [SESSION OPTIONS]
  [2]

tpjt convert imports TPIF tickets and persistent states through a session of the generic model,
which fixes what the model cannot print; --no-caps converts the ticket as it stands.

  $ tpjt new --format tpif -o many.tpf && tpjt set many.tpf copies=99999 && tpjt convert many.tpf --to tpif -o fixed.tpf && tpjt show fixed.tpf
  copies (integer) = 1
  $ tpjt convert many.tpf --no-caps --to persistent -o kept.state && tpjt show kept.state | grep copies
  copies (integer) = 99999

--to instructions writes the print instructions of a kind: 1 the ticket as TPIF, any other the
PostScript job ticket comments, as --to ps does.

  $ tpjt convert many.tpf --to instructions --kind 1 -o i1.tpf && tpjt show i1.tpf
  copies (integer) = 1
  $ tpjt convert many.tpf --to instructions --kind 2 -o i2.ps && tpjt convert many.tpf --to ps -o ps.ps && cmp i2.ps ps.ps && grep copyCount i2.ps | tr -d '\r'
  %TVOcopyCount: 1
  $ tpjt convert many.tpf --to instructions -o i.ps; test -e i.ps || echo 'no output'
  tpjt convert: --kind N goes with --to instructions
  usage: .* (re)
  no output
