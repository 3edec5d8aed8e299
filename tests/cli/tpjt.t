tpjt itself: the version, the usage, and what an unknown command does.

  $ tpjt --version
  tpjt [0-9]+\.[0-9]+\.[0-9]+ (re)
  $ tpjt help | head -n 3
  usage: tpjt COMMAND [ARGS]
  
  commands:

An unknown command is a usage error: the name, then the usage, on stderr, and exit 2. A name
that holds control characters is shown escaped.

  $ tpjt frobnicate 2>&1 >/dev/null | head -n 2
  tpjt: unknown command 'frobnicate'
  usage: tpjt COMMAND [ARGS]
  $ tpjt frobnicate >/dev/null 2>&1
  [2]
  $ tpjt "$(printf 'x\033]0;owned\007')" 2>&1 | head -n 1
  tpjt: unknown command 'x\x1B]0;owned\x07'
  $ tpjt >/dev/null 2>&1
  [2]
