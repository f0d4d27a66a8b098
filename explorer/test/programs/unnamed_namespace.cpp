// Globals a file keeps to itself in an unnamed namespace, and a static
// member of a class template of two parameters: names that hold spaces.
#include <iostream>
#include <map>
#include <string>

namespace {
int visits = 0;
std::map<int, std::string> names = {{1, "one"}, {2, "two"}};
} // namespace

template <typename Key, typename Value>
struct Table {
    static int made;
};

template <typename Key, typename Value>
int Table<Key, Value>::made = 0;

int main()
{
    ++visits;
    Table<int, long>::made += 2;
    std::cout << names[visits] << " " << Table<int, long>::made << std::endl;
}
