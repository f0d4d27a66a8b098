// A document that is both printable and savable: two bases, each with a
// virtual function, so the object holds two vtable pointers.
#include <iostream>
#include <string>

class Printable {
public:
    virtual ~Printable() = default;
    virtual void print() const = 0;
    int copies = 1;
};

class Savable {
public:
    virtual ~Savable() = default;
    virtual void save() = 0;
    int saved = 0;
};

class Document final : public Printable, public Savable {
public:
    explicit Document(std::string t) : title(std::move(t)) {}
    void print() const override { std::cout << "printing " << title << std::endl; }
    void save() override { ++saved; std::cout << "saving " << title << std::endl; }

private:
    std::string title;
};

void store(Savable& target)
{
    target.save();
}

int main()
{
    Document doc("notes");
    Savable* asSavable = &doc;
    Printable* asPrintable = &doc;
    asPrintable->print();
    store(*asSavable);
    std::cout << "saved " << doc.saved << " times" << std::endl;
}
