#ifndef TESTMAIN_H
#define TESTMAIN_H

#include <QObject>
#include <QtTest>

#include <functional>

// Test classes of one folder share one executable; each registers itself here.
namespace TestRegistry {
int add(const char *name, std::function<QObject *()> make);
}

#define VK7_TEST(Class)                                                                \
    static const int vk7_registered_##Class = TestRegistry::add(#Class, [] {           \
        return static_cast<QObject *>(new Class);                                      \
    });

#endif // TESTMAIN_H
