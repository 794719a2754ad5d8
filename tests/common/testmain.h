#ifndef TESTMAIN_H
#define TESTMAIN_H

#include <QObject>
#include <QtTest>

#include <functional>

// Test classes of one folder share one executable; each registers itself here.
namespace TestRegistry {
int add(const char *name, std::function<QObject *()> make);
// A program a test starts as a child process of its own executable:
// "tst_<folder> --child <name> [arguments...]" runs it instead of the tests.
int addChild(const char *name, std::function<int(const QStringList &arguments)> run);
} // namespace TestRegistry

#define VK7_TEST(Class)                                                                            \
    static const int vk7_registered_##Class                                                        \
            = TestRegistry::add(#Class, [] { return static_cast<QObject *>(new Class); });

#endif // TESTMAIN_H
