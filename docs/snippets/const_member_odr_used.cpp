// Does not link: a const static data member given its value in the class,
// not inline, and used where a reference to it is needed.
#include <algorithm>
#include <iostream>

struct Limits {
    static const int most = 3;
};

int main()
{
    // Its value alone needs no definition; std::max takes a reference.
    std::cout << "At most " << Limits::most << std::endl;
    std::cout << "The larger is " << std::max(Limits::most, 1) << std::endl;
}
