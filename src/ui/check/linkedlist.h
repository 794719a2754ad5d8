#ifndef LINKEDLIST_H
#define LINKEDLIST_H

class QDialog;

// One screen of a check driver's chain: accepted moves on, rejected back.
// The nodes of a chain are not freed.
struct LinkedList
{
    QDialog *dialog = nullptr;
    LinkedList *previous = nullptr;
    LinkedList *next = nullptr;

    // First and last node of the chain being built.
    static LinkedList *first;
    static LinkedList *last;
};

#endif // LINKEDLIST_H
