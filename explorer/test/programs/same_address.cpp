// Objects that share an address: an empty base and the first member, where
// the pointer's type says which one it points at; and a two-dimensional
// array, an array of arrays.
#include <iostream>

struct Tag {};

struct Item : Tag {
    int value = 4;
};

int main()
{
    Item item;
    Tag* tag = &item;
    int* inside = &item.value;
    int grid[3][4] = {};
    grid[1][2] = 7;
    int(*row)[4] = grid + 1;
    std::cout << (tag != nullptr) << " " << *inside << " " << (*row)[2] << std::endl;
}
