// A std::list of NODES objects of a class of ours, built, walked and cleared.
#include <iostream>
#include <list>

#ifndef NODES
#define NODES 5
#endif

class Item {
public:
    explicit Item(int v) : value(v) {}
    int get() const { return value; }

private:
    int value;
};

int main()
{
    std::list<Item> items;
    for (int i = 0; i < NODES; ++i) items.emplace_back(i);
    int sum = 0;
    for (const Item& item : items) sum += item.get();
    items.clear();
    std::cout << sum << std::endl;
}
