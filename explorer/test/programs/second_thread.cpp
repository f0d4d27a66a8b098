// Starts a second thread, which the explorer does not follow.
#include <iostream>
#include <thread>

class Counter {
public:
    void add() { ++count; }
    int value() const { return count; }

private:
    int count = 0;
};

int main()
{
    Counter counter;
    std::thread worker([&counter] { counter.add(); });
    worker.join();
    std::cout << counter.value() << std::endl;
}
