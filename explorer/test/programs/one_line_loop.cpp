// Never ends, in one line: each pass jumps back to the line's own start.
int main()
{
    int turns = 0;
    while (true) { ++turns; }
}
