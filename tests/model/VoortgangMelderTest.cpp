/*
 * Checks that the melder passes texts and percentages on to its observers in order of adding. The
 * receivers write into one shared log, so the order of its entries shows who was told first. The
 * melder is given plain pointers, so the receivers are declared before it and outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/VoortgangMelder.h"

namespace {

struct Ontvanger : CVoortgangObserver {
    Ontvanger(std::string naam, std::vector<std::string>& log) : naam(std::move(naam)), log(log) {}
    void Percentage(std::int32_t p) override { log.push_back(naam + ":" + std::to_string(p)); }
    void TekstRegel(const std::string& tekst) override { log.push_back(naam + ":" + tekst); }
    std::string naam;
    // A reference, so that the receivers of one test share a log, which must outlive them.
    std::vector<std::string>& log;
};

using Log = std::vector<std::string>;

TEST(VoortgangMelderTest, EmptyListDoesNothing) {
    CVoortgangMelder melder;
    melder.NotifyTekst("x");
    melder.NotifyPercentage(50);
    EXPECT_EQ(melder.GetObserverCount(), 0);
}

TEST(VoortgangMelderTest, ObserversAreToldInOrderOfAdding) {
    Log log;
    Ontvanger a("a", log), b("b", log);
    CVoortgangMelder melder;
    melder.AddObserver(&b);
    melder.AddObserver(&a);
    melder.NotifyTekst("fase");
    melder.NotifyPercentage(40);
    EXPECT_EQ(log, (Log{"b:fase", "a:fase", "b:40", "a:40"}));
}

TEST(VoortgangMelderTest, RemoveObserver) {
    Log log;
    Ontvanger a("a", log), b("b", log), c("c", log), d("d", log);
    CVoortgangMelder melder;
    // b goes in twice and is told once per entry, so one notification logs b:1 twice.
    for (Ontvanger* o : {&a, &b, &c, &b}) melder.AddObserver(o);

    melder.RemoveObserver(&d);  // not registered
    melder.NotifyPercentage(1);
    EXPECT_EQ(log, (Log{"a:1", "b:1", "c:1", "b:1"}));

    log.clear();
    // From a, b, c, b this leaves a, c, b: the later b keeps its place.
    melder.RemoveObserver(&b);  // only the first entry
    melder.NotifyPercentage(2);
    EXPECT_EQ(log, (Log{"a:2", "c:2", "b:2"}));

    log.clear();
    melder.RemoveObserver(&b);
    melder.RemoveObserver(&a);
    melder.NotifyTekst("klaar");
    EXPECT_EQ(log, (Log{"c:klaar"}));
}

}  // namespace
