// A reference to a member: it reads the member's current value, and it
// dangles once the object is gone.
#include <iostream>

class Counter {
public:
    void add() { ++count; }
    int& value() { return count; }

private:
    int count = 0;
};

int main()
{
    Counter counter;
    int& seen = counter.value();
    counter.add();
    counter.add();
    std::cout << seen << std::endl;
}
