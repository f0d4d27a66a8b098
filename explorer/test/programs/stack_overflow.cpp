// Calls itself with no end, each call with a megabyte of locals: the stack
// (8 MiB on Linux, or the address space the explorer allows) runs out after
// a few calls.
int deeper(int depth)
{
    volatile char block[1 << 20];
    block[0] = static_cast<char>(depth);
    if (depth > 0) {
        return deeper(depth + 1) + block[0];
    }
    return 0;
}

int main()
{
    return deeper(1);
}
