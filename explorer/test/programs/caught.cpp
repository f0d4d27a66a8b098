// An exception thrown two calls deep and caught in main; objects built after
// the catch live, and die, as any others.
#include <iostream>
#include <stdexcept>

class Guard {
public:
    explicit Guard(int number) : id(number) { std::cout << "guard " << id << "\n"; }
    ~Guard() { std::cout << "~guard " << id << "\n"; }

private:
    int id;
};

int check(int amount)
{
    Guard inner(2);
    if (amount < 0) {
        throw std::out_of_range("amount below zero");
    }
    return amount;
}

int withdraw(int amount)
{
    Guard outer(1);
    return check(amount);
}

int main()
{
    try {
        withdraw(-3);
    } catch (const std::out_of_range& error) {
        std::cout << "caught: " << error.what() << "\n";
    }
    Guard after(3);
    std::cout << "after the catch\n";
}
