// A local whose destructor prints, destroyed as an exception leaves its
// function: the destructor's own lines are steps, as any call's are.
#include <iostream>
#include <stdexcept>

struct Guard {
    ~Guard()
    {
        std::cout << "guard released" << std::endl;
    }
};

void work()
{
    Guard guard;
    throw std::runtime_error("failed");
}

int main()
{
    try {
        work();
    } catch (const std::exception& e) {
        std::cout << e.what() << std::endl;
    }
}
