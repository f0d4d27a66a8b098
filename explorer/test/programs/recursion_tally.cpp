// The same recursion thirty calls deep, each call holding a reference to
// main's tally and a heap block it makes and frees.
#include <iostream>

struct Tally {
    int calls;
    int sum;
};

void add(int n, Tally& tally)
{
    int* step = new int{n};
    ++tally.calls;
    tally.sum += *step;
    if (n > 1) add(n - 1, tally);
    delete step;
}

int main()
{
    Tally tally{0, 0};
    add(30, tally);
    std::cout << tally.calls << " calls, sum " << tally.sum << std::endl;
}
