// A constexpr static data member given its value in the class and used
// where a reference to it is needed: constexpr makes it inline, and it is
// defined right there.
#include <algorithm>
#include <iostream>

struct Limits {
    static constexpr int most = 3;
};

int main()
{
    std::cout << "At most " << Limits::most << std::endl;
    std::cout << "The larger is " << std::max(Limits::most, 1) << std::endl;
}
