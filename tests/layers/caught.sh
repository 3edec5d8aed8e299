#!/usr/bin/env bash
# caught.sh CHECK-LAYERS: runs the layer check on a tree that breaks the layering in each way it
# knows, and expects exit 1 with each fault named and the allowed includes left alone.
set -u
check=$1
tree=$(mktemp -d "${TMPDIR:-/tmp}/qm-layers.XXXXXX")
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/platform" "$tree/src/common/jobticket/utility" "$tree/src/common/jobticket/compression"
printf '#include "common/jobticket/anlxlate/x.h"\n#include "platform/files.h"\n#include <vector>\n' \
  >"$tree/src/common/jobticket/utility/up.cpp"
printf '#pragma once\n#include "common/jobticket/xmlparser/y.h"\n#include "common/jobticket/compression/z.h"\n' \
  >"$tree/src/common/jobticket/compression/sibling.h"
printf '#include "../common/jobticket/utility/w.h"\n' >"$tree/src/platform/climb.cpp"
output=$(bash "$check" "$tree")
status=$?
expected='common/jobticket/compression/sibling.h:2: layer common/jobticket/compression includes "common/jobticket/xmlparser/y.h" of layer common/jobticket/xmlparser, which is not below it
common/jobticket/utility/up.cpp:1: layer common/jobticket/utility includes "common/jobticket/anlxlate/x.h" of layer common/jobticket/anlxlate, which is not below it
platform/climb.cpp:1: includes "../common/jobticket/utility/w.h", which climbs out of its folder
check-layers: 3 include(s) against the layering'
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
  echo "expected exit 1 and:"; echo "$expected"; echo "got exit $status and:"; echo "$output"
  exit 1
fi
echo "the three faults are caught"
