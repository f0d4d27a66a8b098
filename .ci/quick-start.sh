# The README's quick start, copied into it by docs/generate.py, and run line
# by line, each as it is, on a fresh Debian 12 by the fresh-root preset.
.ci/setup                         # install what the two commands use
cmake --workflow --preset demo    # build both programs and run them
cmake --workflow --preset test    # build everything and run every test
