// Does not compile: a static data member, not inline, given its initial
// value in the class.
#include <iostream>

class Counter {
public:
    Counter()
    {
        ++count;
    }
    static int getCount()
    {
        return count;
    }

private:
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static int count = 0;
};

int main()
{
    const Counter counter;
    std::cout << "The count is " << Counter::getCount() << std::endl;
}
