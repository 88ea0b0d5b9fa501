/*
 * Checks the element list object through its public calls: adding, walking with First and Next,
 * info lines, XML in and out, and handing the inner list over. Elements are moved in and come out
 * as copies in rising order of id, whatever order they were added in. Failing calls are run
 * through a helper that returns the error code and text, and the tests then look at the list again
 * to see that a refusal left it unchanged.
 */
#include "corelib/messages/message_list.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "platform/core/error.h"
#include "support/support.h"

#include "object_elements.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;

TEST(ElemListObject, NewObjectIsEmptyAndWritesOnlyTheInfoBranch) {
    CRc3dElemList_t_ list;
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.sizeInfo(), 0);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_NO_THROW(list.clearInfo());
    EXPECT_NO_THROW(list.clear());
    const QString xml = list.Xml();
    EXPECT_TRUE(xml.contains("Flags")) << xml.toStdString();
    // The search is for the bare letters, so no tag or attribute name in an empty document may
    // contain them, the root included.
    EXPECT_FALSE(xml.contains("Elem")) << xml.toStdString();
}

TEST(ElemListObject, AddMovesElementsInAndRefusesASecondId) {
    CRc3dElemList_t_ list;
    // The arguments are the id, the x positions of openings 0 and 1, and the neighbour ids of
    // those openings, with 0 for none. Pipe 7 is added before pipe 3 so that the walk below proves
    // the sorting.
    auto b = pipe(7, 1, 2, 3, 0);
    auto a = pipe(3, 0, 1, 0, 7);
    list.add(&b);
    list.add(&a);
    EXPECT_EQ(a.Id(), 0);  // the object keeps a fresh element
    auto twin = pipe(7, 5, 6, 0, 0);
    const auto [code, text] = failure([&] { list.add(&twin); });
    EXPECT_EQ(code, CRc3dElemList_t_::Err_SameId);
    EXPECT_TRUE(text.startsWith("try to add a second elment with id: 7 in Rc3dElemList_t_::add"));
    // A refused element is emptied as well: the caller's object has lost its content even though
    // the list did not take it.
    EXPECT_EQ(twin.Id(), 0);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(failure([&] { list.add(nullptr); }).first, CRc3dElemList_t_::Err_UnknownType);

    auto first = list.First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id(), 3);
    EXPECT_EQ(first->Name(), RcElem_RR);
    EXPECT_EQ(list.Next()->Id(), 7);
    EXPECT_EQ(list.Next(), nullptr);
    // Asking again after the end gives null again; the walk does not start over by itself.
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.size(), 2);  // the handed-out objects hold copies
}

TEST(ElemListObject, InfoLinesAreCountedFromZero) {
    CRc3dElemList_t_ list;
    const auto [code, text] = failure([&] { list.Info(0); });
    EXPECT_EQ(code, CRc3dElemList_t_::Err_InfoIndex);
    // With no lines the highest valid index is 0 - 1 = -1, hence the empty range in the text.
    EXPECT_TRUE(text.startsWith("lLine :0 out of range [0, -1] in: property Info"));
    // An empty string is a line of its own and shifts the next one to index 1.
    list.addInfo("");
    list.addInfo("Netz Nord");
    EXPECT_EQ(list.sizeInfo(), 2);
    EXPECT_EQ(list.Info(0), "");
    EXPECT_EQ(list.Info(1), "Netz Nord");
    EXPECT_EQ(failure([&] { list.Info(-1); }).first, CRc3dElemList_t_::Err_InfoIndex);
}

TEST(ElemListObject, XmlRoundTripKeepsElementsInfoAndFlags) {
    CRc3dElemList_t_ list;
    auto a = pipe(1, 0, 1.5, 0, 2);
    auto b = pipe(2, 1.5, 4, 1, 0);
    b.putRaumNrStock("EG");
    list.add(&a);
    list.add(&b);
    list.addInfo("Netz Nord");
    list.elemList()->setFlagWord(5);
    const QString xml = list.Xml();

    CRc3dElemList_t_ back;
    back.putXml(xml);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.Info(0), "Netz Nord");
    EXPECT_EQ(back.elemList()->flagWord(), 5u);
    // Called for its effect on the position alone: the following Next then yields the second
    // element.
    back.First();
    auto second = back.Next();
    EXPECT_EQ(second->Id(), 2);
    EXPECT_EQ(second->OpenId(0), 1);
    // The two letters written come back padded with blanks to five characters.
    EXPECT_EQ(second->RaumNrStock(), "EG   ");
    double x, y, z;
    second->GetOpenPos(1, x, y, z);
    EXPECT_DOUBLE_EQ(x, 4.0);
    // Comparing the whole text also covers the fields that have no check of their own above.
    EXPECT_EQ(back.Xml(), xml);
}

TEST(ElemListObject, BrokenLinksFailWithTheMessagesAndKeepTheOldFile) {
    const QString path = testing_support::tempPath("netz.xml");
    CRc3dElemList_t_ good;
    auto a = pipe(1, 0, 1, 0, 0);
    good.add(&a);
    good.writeXML(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    CRc3dElemList_t_ broken;
    auto dangling = pipe(4, 0, 1, 0, 99);  // joined to an element that is not in the net
    broken.add(&dangling);
    const auto [code, text] = failure([&] { broken.writeXML(path); });
    EXPECT_EQ(code, CRc3dElemList_t_::Err_LinkCheck);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The link check has to fail before the target file is touched, or the good net written
    // earlier would be lost.
    EXPECT_EQ(file.readAll(), before);
    file.close();
    corelib::CZqErrList messages;
    broken.getMessages(&messages);
    EXPECT_FALSE(messages.isEmpty());
    EXPECT_EQ(failure([&] { broken.getMessages(nullptr); }).first, CRc3dElemList_t_::Err_NoErrList);

    // A document that names a neighbour it does not hold is refused, and the list read before stays.
    CRc3dElemList_t_ two;
    auto left = pipe(1, 0, 1, 0, 2);
    auto right = pipe(2, 1, 2, 1, 0);
    two.add(&left);
    two.add(&right);
    QString xml = two.Xml();
    // Cuts out the last element, id 2, from its opening tag through the 7 characters of its
    // closing tag. Element 1 remains and still names 2 as its neighbour.
    const qsizetype cut = xml.lastIndexOf("<Elem I=");
    xml.remove(cut, xml.lastIndexOf("</Elem>") + 7 - cut);
    CRc3dElemList_t_ reader;
    reader.readXML(path);
    EXPECT_EQ(failure([&] { reader.putXml(xml); }).first, CRc3dElemList_t_::Err_LinkCheck);
    // The one element is the net read from the file just before, not the element 1 of the refused
    // text.
    EXPECT_EQ(reader.size(), 1);
}

TEST(ElemListObject, HandedOutListBelongsToTheCaller) {
    CRc3dElemList_t_ list;
    auto a = pipe(1, 0, 1, 0, 0);
    list.add(&a);
    std::unique_ptr<RcNetElemList_t_> taken = list.takeElemList();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getCount(), 1);
    EXPECT_EQ(list.size(), 0);
    // Putting a list back passes a plain pointer and no ownership; the unique_ptr stays the owner,
    // which is why clear must not destroy the elements.
    list.putElemList(taken.get());
    EXPECT_EQ(list.size(), 1);
    list.clear();
    EXPECT_EQ(taken->getCount(), 1);  // not destroyed
}

TEST(ElemListObject, SecondIdIsFoundWhateverTheOrderOfAdding) {
    // Rising, falling and turning runs of ids, each with one repeat that must be refused.
    for (const std::vector<long>& ids : {std::vector<long>{1, 2, 3, 2}, std::vector<long>{9, 7, 5, 7},
                                         std::vector<long>{4, 8, 2, 6, 8}, std::vector<long>{5, 5}}) {
        CRc3dElemList_t_ list;
        // Stops one short, since the last id is the repeat. For 4, 8, 2, 6, 8 four pipes go in,
        // the second 8 is refused, and the walk gives 2, 4, 6, 8.
        for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
            auto p = pipe(ids[i], 0, 1, 0, 0);
            list.add(&p);
        }
        auto repeat = pipe(ids.back(), 0, 1, 0, 0);
        EXPECT_EQ(failure([&] { list.add(&repeat); }).first, CRc3dElemList_t_::Err_SameId) << ids.back();
        EXPECT_EQ(list.size(), static_cast<long>(ids.size() - 1));
        // Zero lies below the ids used here, and the strict comparison would catch a duplicate as
        // well as a wrong order.
        long previous = 0;
        for (auto e = list.First(); e; e = list.Next()) {
            EXPECT_GT(e->Id(), previous);
            previous = e->Id();
        }
    }
}
