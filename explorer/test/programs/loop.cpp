// A loop long enough to reach the explorer's step limit: the trace the
// page's benchmark steps through, one object whose members change at
// every turn and a line of output now and then.
#include <iostream>
#include <string>

class Tally {
public:
    void add(int amount)
    {
        total += amount;
        ++turns;
    }
    int sum() const { return total; }
    int count() const { return turns; }

private:
    std::string name = "tally";
    int total = 0;
    int turns = 0;
};

int main()
{
    Tally tally;
    for (int i = 0; i < 100000; ++i) {
        tally.add(i % 7);
        if (i % 100 == 0) {
            std::cout << "turn " << tally.count() << ": " << tally.sum() << std::endl;
        }
    }
}
