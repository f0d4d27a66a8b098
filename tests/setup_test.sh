#!/usr/bin/env bash
# Checks what .ci/setup --list says it would install, on a small fixture
# project of four presets, for machines told apart by a stand-in dpkg and
# by the commands on the PATH: a stock Debian, Node.js from NodeSource (its
# nodejs provides npm), a Node.js apart from dpkg, and a preset named or
# unknown. Nothing is installed, and no root is needed.
#
#   setup_test.sh CMAKE SOURCE_DIR
set -u
cmake=$1 source=$2
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT

project=$scratch/project
mkdir -p "$project/.ci"
cp "$source/.ci/setup" "$source/.ci/packages.cmake" "$project/.ci/"
cat >"$project/.ci/packages" <<'EOF'
demo  cmake g++
    builds
test  gdb nodejs npm
    tests
tidy  clang-tidy
    tidies
i386  libgtest-dev:i386
    32 bits
EOF
cat >"$project/CMakePresets.json" <<'EOF'
{"version": 6, "workflowPresets": [
  {"name": "demo", "steps": [{"type": "configure", "name": "demo"}]},
  {"name": "test", "steps": [{"type": "configure", "name": "test"}]},
  {"name": "tidy", "steps": [{"type": "configure", "name": "tidy"}]},
  {"name": "i386", "steps": [{"type": "configure", "name": "i386"}]}]}
EOF

# A PATH of the tools .ci/setup runs, a dpkg that knows only what the case
# says is installed (INSTALLED: "name" or "name=provided,..." words), and
# node and npm where the case has them apart from dpkg.
tools=$scratch/tools
mkdir -p "$tools"
for tool in bash cat dirname basename id sed tr grep sort; do
    ln -s "$(command -v "$tool")" "$tools/$tool"
done
ln -s "$cmake" "$tools/cmake"
cat >"$tools/dpkg-query" <<'EOF'
#!/bin/bash
# dpkg-query -W -f=FORMAT [PACKAGE]: every package's status and provides, or one's status.
if [ $# -eq 2 ]; then
    for entry in $INSTALLED; do echo "ii  ${entry#*=}"; done
    exit 0
fi
for entry in $INSTALLED; do
    [ "${entry%%=*}" = "$3" ] && { printf 'install ok installed'; exit 0; }
done
exit 1
EOF
printf '#!/bin/bash\n' >"$tools/dpkg"
chmod +x "$tools/dpkg-query" "$tools/dpkg"

failures=0
# case NAME INSTALLED NODE_APART EXPECTED ARGUMENTS...: NODE_APART "yes" puts
# node and npm on the PATH; EXPECTED is the list, space-separated.
case_of() {
    local name=$1 installed=$2 apart=$3 expected=$4 path=$tools said status
    shift 4
    if [ "$apart" = yes ]; then
        path=$scratch/node:$tools
        mkdir -p "$scratch/node"
        printf '#!/bin/bash\n' | tee "$scratch/node/node" >"$scratch/node/npm"
        chmod +x "$scratch/node/node" "$scratch/node/npm"
    fi
    said=$(cd "$scratch" && INSTALLED=$installed PATH=$path "$tools/bash" "$project/.ci/setup" --list "$@" 2>&1)
    status=$?
    said=$(tr '\n' ' ' <<<"$said" | sed 's/ $//')
    if [ $status -ne 0 ] || [ "$said" != "$expected" ]; then
        echo "FAIL ci.setup: $name: .ci/setup --list $*"
        echo "  expected: $expected"
        echo "  actual:   $said (status $status)"
        failures=$((failures + 1))
    fi
}

# A stock Debian asks for every package of demo and test, sorted.
case_of "nothing installed" "" no "cmake g++ gdb nodejs npm"
# What is installed is not asked for again.
case_of "some installed" "cmake gdb" no "g++ nodejs npm"
case_of "all installed" "cmake g++ gdb nodejs npm" no ""
# NodeSource's nodejs provides npm, and conflicts with Debian's: npm must
# not be asked for, nor nodejs again.
case_of "Node.js from NodeSource" "nodejs=nodejs-dev,npm" no "cmake g++ gdb"
# Debian's nodejs without npm: npm is still missing.
case_of "Debian's nodejs alone" "nodejs" no "cmake g++ gdb npm"
# A node with its npm on the PATH, from no package, takes the place of both.
case_of "Node.js apart from dpkg" "" yes "cmake g++ gdb"
# A preset named adds its own; --all adds every preset's, with an
# architecture's package as it is named.
case_of "a preset named" "cmake g++ gdb nodejs npm" no "clang-tidy" tidy
case_of "every preset" "cmake g++ gdb nodejs npm" no "clang-tidy libgtest-dev:i386" --all

# A preset .ci/packages does not list is refused, status 2, naming it.
said=$(cd "$scratch" && INSTALLED="" PATH=$tools "$tools/bash" "$project/.ci/setup" --list nosuch 2>&1)
status=$?
if [ $status -ne 2 ] || [[ $said != *"no preset nosuch in .ci/packages"* ]]; then
    echo "FAIL ci.setup: an unknown preset: expected status 2 and 'no preset nosuch in .ci/packages'," \
        "got status $status and: $said"
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] || {
    echo "$failures cases of .ci/setup failed; the script is .ci/setup, the cases $0"
    exit 1
}
