// A constructor that throws: the member already built is destroyed, the
// object itself never was alive, and its destructor does not run.
#include <iostream>
#include <stdexcept>
#include <string>

class Account {
public:
    explicit Account(int balance) : owner("Ada")
    {
        if (balance < 0) {
            throw std::invalid_argument("negative balance");
        }
        std::cout << "Account built" << std::endl;
    }
    ~Account() { std::cout << "~Account" << std::endl; }

private:
    std::string owner;
};

int main()
{
    try {
        Account account(-5);
        std::cout << "not reached" << std::endl;
    } catch (const std::invalid_argument& error) {
        std::cout << "caught: " << error.what() << std::endl;
    }
    Account unlucky(-1);
}
