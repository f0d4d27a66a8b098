// A recursion 30 calls deep, each call holding a reference to main's
// struct and a block of its own on the heap: the second long page the
// page's benchmark steps through, its picture full of frames and arrows.
#include <iostream>

struct Tally {
    int calls = 0;
    long sum = 0;
};

int add(int depth, Tally& tally)
{
    int* own = new int(depth);
    tally.calls += 1;
    tally.sum += *own;
    const int below = depth < 30 ? add(depth + 1, tally) : 0;
    delete own;
    return below + 1;
}

int main()
{
    Tally tally;
    const int calls = add(1, tally);
    std::cout << calls << " calls, sum " << tally.sum << std::endl;
}
