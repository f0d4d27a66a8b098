# The story that exercise 1's story() prints as given, as the 64-bit FNV-1a
# hash of each line, in hexadecimal: the check holds a prediction to it
# without its files holding the answer.
7f1fe79f5b0b5d11
beee5a8322daa063
1548aa2b902e8d63
1876a02d075627e8
538a77489389de82
1548ab2b902e8f16
093be6ebe027c290
1876a02d075627e8
649c050e6e0f97fc
1548ac2b902e90c9
093be6ebe027c290
093be6ebe027c290
