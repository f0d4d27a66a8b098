// A recursion thirty calls deep: each call adds its number to what the
// calls below it return.
#include <iostream>

int sum(int n)
{
    if (n == 0) return 0;
    int below = sum(n - 1);
    return n + below;
}

int main()
{
    int total = sum(30);
    std::cout << "sum " << total << std::endl;
}
