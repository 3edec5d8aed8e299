tpjt features: the feature catalogue, one feature per line (number, unique ID, abbreviation,
syntaxes; tab-separated, shown here with "|").

  $ tpjt features | tr '\t' '|' | head -n 5
  2|copies|A|integer
  3|sheet-collate|B|keyword
  4|sides|a|keyword
  5|imposition-template|D|keyword,name
  6|page-ranges|E|rangeOfInteger
  $ tpjt features | tr '\t' '|' | tail -n 1
  137|color-device-cmyk-col|di|collection
  $ tpjt features | wc -l | tr -d ' '
  136
  $ tpjt features extra >/dev/null 2>&1
  [2]

tpjt values FEATURE: the values of one feature, by unique ID or number.

  $ tpjt values sheet-collate | tr '\t' '|'
  2|collated|a
  3|uncollated|b
  $ tpjt values 105 | tr '\t' '|'
  215|0|
  216|3|

An unknown feature exits 1 with the error code and the message.

  $ tpjt values Copies
  012:000:[0-9]+ (re)
  FeatureDataBase::getFeatureInfo( UniqueID ) could not find requested ID 'Copies'
  [1]
  $ tpjt values 138
  012:000:[0-9]+ (re)
  FeatureDataBase::getFeatureInfo( FeatureEnum ) could not find requested FeatureEnum 138
  [1]
  $ tpjt values 99999999999 >/dev/null 2>&1
  [2]
