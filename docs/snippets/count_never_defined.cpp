// Does not link: a static data member, not inline, declared in its class
// and defined nowhere.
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
    static int count;
};

int main()
{
    const Counter counter;
    std::cout << "The count is " << Counter::getCount() << std::endl;
}
