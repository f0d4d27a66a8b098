// Owners freed before the last object of their frame is destroyed: as share()
// ends, the map's, apart's, other's and shared's destructors run in library
// code and free the counts they kept, then last's destructor runs.
#include <iostream>
#include <map>
#include <memory>

struct Item {
    explicit Item(int v) : value(v) {}
    ~Item() { std::cout << "~Item " << value << std::endl; }
    int value;
};

void share()
{
    Item last(1);
    std::shared_ptr<Item> shared = std::make_shared<Item>(2);
    std::shared_ptr<Item> other = shared;
    std::shared_ptr<Item> apart(new Item(3));
    std::map<int, std::shared_ptr<Item>> byNumber{{4, std::make_shared<Item>(4)}};
    std::cout << "shared by " << shared.use_count() << std::endl;
}

int main()
{
    share();
}
