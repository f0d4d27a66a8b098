// A list of five nodes, reversed in place by turning each next pointer
// round, then freed from its new head.
#include <iostream>

struct Node {
    int value;
    Node* next;
};

int main()
{
    Node* head = nullptr;
    for (int i = 5; i >= 1; --i) head = new Node{i, head};
    Node* prev = nullptr;
    Node* cur = head;
    while (cur != nullptr) {
        Node* next = cur->next;
        cur->next = prev;
        prev = cur;
        cur = next;
    }
    head = prev;
    for (Node* n = head; n != nullptr; n = n->next) std::cout << n->value << std::endl;
    while (head != nullptr) {
        Node* gone = head;
        head = head->next;
        delete gone;
    }
}
