// A report is a document, which can be printed and saved but saves
// nothing itself: while the Document part of a report is built, its
// Savable part's vtable pointer points at Document's vtable for it,
// whose save and load slots are pure virtual.
#include <iostream>

class Printable {
public:
    virtual ~Printable() = default;
    virtual void print() const = 0;
};

class Savable {
public:
    virtual ~Savable() = default;
    virtual void save() = 0;
    virtual void load() = 0;
};

class Document : public Printable, public Savable {
public:
    Document() { std::cout << "a document" << std::endl; }
    void print() const override { std::cout << "printing" << std::endl; }
};

class Report final : public Document {
public:
    void save() override { std::cout << "saving" << std::endl; }
    void load() override { std::cout << "loading" << std::endl; }
};

int main()
{
    Report report;
    Savable* savable = &report;
    savable->save();
}
