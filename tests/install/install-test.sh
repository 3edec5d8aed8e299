#!/usr/bin/env bash
# install-test.sh BUILD SOURCE CMAKE CXX [PKG_CONFIG [FLAGS]]: installs BUILD under a staging folder and
# checks the installed tree (see CMakeLists.txt).
set -eu
build=$1 source=$2 cmake=$3 cxx=$4 pkgconfig=${5:-} flags=${6:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/qm-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Staged with DESTDIR: a file installed to an absolute folder outside the prefix shows up
# outside the staged prefix.
prefix=/opt/qmprodui-install-test
DESTDIR=$work/stage "$cmake" --install "$build" --prefix "$prefix" >/dev/null
outside=$(cd "$work/stage" && find . -type f ! -path ".$prefix/*")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

# Moved elsewhere, as a user may unpack it: nothing in it may depend on where it was installed.
root=$work/moved
mv "$work/stage$prefix" "$root"
for file in bin/tpjt share/qmprodui/tpif-v02030a.dtd share/qmprodui/QMProdUiRes.qres \
            lib/libqm_anlxlate.a lib/libqm_platform.a lib/cmake/QMProdUi/QMProdUiConfig.cmake \
            lib/pkgconfig/qmprodui-jobticket.pc include/qmprodui/common/jobticket/anlxlate/tpiftranslator.h \
            include/qmprodui/platform/files.h; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done

# The installed tpjt with no environment at all finds its DTD beside itself.
env -i "$root/bin/tpjt" show "$source/examples/jobticket.tpf" >"$work/show.txt" || fail "installed tpjt show failed"
diff "$source/tests/anlxlate/jobticket-show.txt" "$work/show.txt" || fail "installed tpjt show differs"
# Its session commands find the installed resource library the same way.
env -i "$root/bin/tpjt" instructions "$source/examples/jobticket.tpf" >"$work/instructions.txt" ||
  fail "installed tpjt instructions failed"
grep -q '^%TVOtitle: Quarterly report' "$work/instructions.txt" || fail "installed tpjt instructions: no title line"

# A project of its own builds and runs against the installed package.
"$cmake" -S "$source/tests/install/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "find_package(QMProdUi)"; }
"$cmake" --build "$work/consumer" >>"$work/consumer.log" 2>&1 || { cat "$work/consumer.log"; fail "consumer build"; }
"$work/consumer/consumer" || fail "consumer run"

if [ -n "$pkgconfig" ]; then
  pcflags=$(PKG_CONFIG_PATH=$root/lib/pkgconfig "$pkgconfig" --cflags --libs qmprodui-jobticket) || fail "pkg-config"
  case "$pcflags" in *"-I$root/lib/pkgconfig/../../include/qmprodui"*|*"-I$root/include/qmprodui"*) ;; *) fail "pkg-config cflags: $pcflags" ;; esac
  case "$pcflags" in *"-lqm_anlxlate"*"-lqm_platform"*) ;; *) fail "pkg-config libs: $pcflags" ;; esac
fi
echo "installed tree complete; tpjt and the package work from $root"
