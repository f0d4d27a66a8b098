// A grid whose cells are a std::array member.
#include <array>
#include <iostream>

class Grid {
public:
    // The index must be 0 to 3, since operator[] does not check it.
    void set(std::size_t i, int v) { cells[i] = v; }
    int sum() const { int s = 0; for (int c : cells) s += c; return s; }
private:
    // The braces zero all four cells, so main's sum is 0 + 5 + 0 + 7 = 12.
    std::array<int, 4> cells{};
    int* last = nullptr;
public:
    // Points into this grid's own array, so the pointer is good only while the grid lives.
    void mark(std::size_t i) { last = &cells[i]; }
};

int main()
{
    Grid grid;
    grid.set(1, 5);
    grid.set(3, 7);
    grid.mark(3);
    std::cout << "sum " << grid.sum() << std::endl;
}
