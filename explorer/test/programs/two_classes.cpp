// Two classes, one holding the other: a wallet with a coin in it, a count
// of every coin made, and a temporary coin that lives for one line.
#include <iostream>
#include <string>
#include <utility>

class Coin {
public:
    explicit Coin(int cents) : value(cents) { ++made; }
    Coin(const Coin& other) : value(other.value) { ++made; }
    Coin& operator=(const Coin&) = default;
    ~Coin() { std::cout << "a coin of " << value << " is gone" << std::endl; }
    int cents() const { return value; }
    static int count() { return made; }

private:
    int value;
    static inline int made = 0;
};

class Wallet {
public:
    explicit Wallet(std::string name) : owner(std::move(name)), first(5) {}
    void add(const Coin& coin) { total += coin.cents(); }
    int sum() const { return total + first.cents(); }
    const std::string& name() const { return owner; }

private:
    std::string owner;
    Coin first;
    int total = 0;
};

int main()
{
    Wallet wallet("Ada");
    wallet.add(Coin(20)); // a temporary, destroyed at the end of the line
    const Coin kept(50);
    wallet.add(kept);
    std::cout << wallet.name() << " has " << wallet.sum() << " cents, " << Coin::count() << " coins made" << std::endl;
}
