// Containers whose elements lie on the heap: a vector of ints with room for
// one more, a vector far longer than a picture can draw, a string too long
// for its own bytes beside one short enough for them, and a pointer and
// iterators into the vectors' storage, and a vector of bits; then, as main
// ends, the vectors' storage freed before the destructor of what main
// declared first runs.
#include <iostream>
#include <string>
#include <vector>

class Tally {
public:
    Tally() = default;
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    ~Tally() { std::cout << "tally gone" << std::endl; }
};

int main()
{
    Tally tally;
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
    auto second = marks.begin() + 1;
    auto stop = many.cend();
    std::cout << *first << " " << *late << " " << *second << " " << (stop - many.cbegin()) << std::endl;
    std::cout << name << " " << tiny << std::endl;
    std::vector<bool> seen(3, true);
    std::cout << seen.size() << std::endl;
}
