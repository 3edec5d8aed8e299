tpjt pages: a page list as ranges, one per line, or as single pages with --flat.

  $ tpjt pages " 1,3, 5-8 ,-2,9990-"
  1
  3
  5-8
  1-2
  9990-9999
  $ tpjt pages 2-4,3,0 --min 0 --flat
  2
  3
  4
  3
  0
  $ tpjt pages --max 4294967295 4294967294-
  4294967294-4294967295

A list that does not parse exits 1 with the error code and the message on stderr.

  $ tpjt pages 50-150 --max 100
  035:000:[0-9]+ (re)
  PagesParser::parsePages(): One or both of the from (50) and to (150) values exceed the maximum allowable page number (100)!
  [1]
  $ tpjt pages '1;2'
  034:000:[0-9]+ (re)
  PagesParser::parsePages(): Encountered an invalid character (;)!
  [1]
  $ tpjt pages -
  034:000:[0-9]+ (re)
  PagesParser::parsePages(): Expecting a number next, but encountered the end of text!
  [1]

Usage errors exit 2.

  $ tpjt pages 1 --max 12x >/dev/null 2>&1
  [2]
  $ tpjt pages >/dev/null 2>&1
  [2]
