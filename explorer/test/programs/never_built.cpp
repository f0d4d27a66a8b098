// An account whose constructor throws is never built: new frees its block,
// and the next account may be built at the very same address.
#include <iostream>
#include <stdexcept>

class Account {
public:
    explicit Account(int opening) : balance(opening)
    {
        if (opening < 0) throw std::invalid_argument("negative balance");
    }
    int balance;
};

int main()
{
    Account* kept = nullptr;
    try { kept = new Account(-5); } catch (...) {}
    Account* next = new Account(10);
    std::cout << "kept " << (kept == nullptr ? "nothing" : "an account") << ", next holds " << next->balance << std::endl;
    delete next;
}
