/*
 * Keeps the screens of a check as a doubly linked chain and walks it, moving on or back by each
 * dialog's result.
 */
#include "linkedlist.h"

#include "data/globalvariable.h"

// Shared by every chain, so only one chain can be built at a time.
LinkedList *LinkedList::first = nullptr;
LinkedList *LinkedList::last = nullptr;

bool LinkedList::walk(LinkedList *head, const std::function<int(QDialog &)> &run)
{
    for (LinkedList *node = head; node;) {
        if (GlobalVariable::sfinish)
            return true;
        if (!node->dialog)
            return false; // released: never shown again
        // Rejecting the first screen reaches a null previous and ends the walk with false.
        node = run(*node->dialog) == QDialog::Accepted ? node->next : node->previous;
    }
    return false;
}

void LinkedList::append(LinkedList *&head, QDialog *dialog)
{
    auto *node = new LinkedList;
    node->dialog = dialog;
    if (!head) {
        head = node;
        first = node;
        last = node;
        return;
    }
    node->previous = last;
    if (last)
        last->next = node;
    last = node;
}

void LinkedList::release(LinkedList *head)
{
    while (head) {
        LinkedList *next = head->next;
        delete head;
        head = next;
    }
    first = nullptr;
    last = nullptr;
}
