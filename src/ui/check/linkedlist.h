#ifndef LINKEDLIST_H
#define LINKEDLIST_H

#include <QDialog>
#include <QPointer>

#include <functional>

// One screen of a check driver's chain: accepted moves on, rejected back.
// The dialog is guarded: a screen released while the chain runs (the patient
// screen goes with the check screen's finished()) reads as an empty node.
struct LinkedList
{
    QPointer<QDialog> dialog;
    LinkedList *previous = nullptr;
    LinkedList *next = nullptr;

    // First and last node of the chain being built.
    static LinkedList *first;
    static LinkedList *last;

    // Walks from head: ends on an empty node, stops once a check has
    // finished, ends on a released dialog; otherwise runs the node's dialog. True when it stopped
    // on a finished check.
    static bool walk(LinkedList *head, const std::function<int(QDialog &)> &run);
    // Adds a node for dialog at the end of the chain; the first one becomes *head.
    static void append(LinkedList *&head, QDialog *dialog);
    // Frees the chain that starts at head and forgets first and last.
    static void release(LinkedList *head);
};

#endif // LINKEDLIST_H
