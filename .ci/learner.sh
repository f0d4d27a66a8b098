# The README's line that installs only what the programs, explorer/show and
# exercises/run need, copied into it by docs/generate.py, and run as it is on
# a fresh Debian 12 by the fresh-root preset, which then tries both commands.
apt-get update && apt-get install -y g++ cmake ninja-build gdb
