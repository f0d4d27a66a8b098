// Containers whose elements lie on the heap: a vector of ints with room for
// one more, a vector far longer than a picture can draw, a string too long
// for its own bytes beside one short enough for them, and a pointer into
// the vector's storage.
#include <iostream>
#include <string>
#include <vector>

int main()
{
    std::vector<int> marks;
    marks.reserve(3);
    marks.push_back(90);
    marks.push_back(85);
    int* first = &marks[0];
    std::string name = "a name too long to fit in its own bytes";
    std::string tiny = "Ada";
    std::vector<int> many(2048, 7);
    many[1500] = 1;
    int* late = &many[1500];
    std::cout << *first << " " << *late << " " << name << " " << tiny << " " << many.size() << std::endl;
}
