#include "corelib/records/recordset_functions.h"

#include "platform/core/text.h"

namespace corelib {
namespace {

using core::Variant;

Variant unpaddedText(const Variant& value) {
    return core::withoutTrailingBlanks(value.toString());
}

bool sameValue(const Variant& buffered, const Variant& given) {
    if (given.isText())
        return core::compare(unpaddedText(buffered), unpaddedText(given), Qt::CaseInsensitive) == 0;
    return core::compare(buffered, given, Qt::CaseInsensitive) == 0;
}

void readMembers(const std::vector<IZqRecordset*>& chain) {
    IZqRecordset* parent = chain.front();
    bool metEmptyLevel = parent->isEmpty();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        if (!metEmptyLevel)
            parent = chain[i - 1];
        if (!chain[i]->readBlockOf(parent->keys()))
            metEmptyLevel = true;
    }
}

}  // namespace

bool ReadZqRsMembers(const std::vector<IZqRecordset*>& parentFirst) {
    return core::guarded("CZQGlobalFunctions->ReadZqRsMembers", [&] {
        if (parentFirst.empty() || std::ranges::count(parentFirst, nullptr) > 0)
            throw core::Error(core::errc::objectNotSet, "ZqRecordset is nothing");
        try {
            readMembers(parentFirst);
        } catch (const core::Error& error) {
            throw core::Error(error.number(),
                              error.description() + "\r\nParent-ZqRecordset: " + parentFirst.front()->TblName(),
                              error.source());
        }
    });
}

bool SetZqRsKeys(IZqRecordset& zqrs, const Values& arrKeyValues, SetKeysOptions options) {
    return core::guarded("CZQGlobalFunctions->SetZqRsKeys", [&] {
        int count = std::min(zqrs.KeyCount(), static_cast<int>(arrKeyValues.size()));
        if (options.iMaxCountKeys > count)
            throw core::Error(core::errc::application,
                              "Der im Parameter iMaxCountKeys übergebener Wert " +
                                  QString::number(options.iMaxCountKeys) +
                                  "\r\nist größer als die Anzahl der Schlüssel in  ZqRs oder arrKeyValues");
        if (options.iMaxCountKeys != -1)
            count = options.iMaxCountKeys;

        bool equal = true;
        for (int i = 0; i < count; ++i) {
            const Variant before = zqrs.Value(i);
            zqrs.setValue(i, arrKeyValues[i]);
            equal = equal && !before.isEmpty() && core::compare(before, arrKeyValues[i], Qt::CaseInsensitive) == 0;
        }
        if (options.bReadBlock && !(options.bTestEqualKeys && equal))
            zqrs.readBlock(count);
    });
}

bool MakeZqRsEmpty(IZqRecordset& zqrs, bool bClearVars, bool bSaveKeys) {
    return core::guarded("CZQGlobalFunctions->MakeZqRsEmpty", [&] {
        const Values keys = zqrs.keys();
        if (!zqrs.isEmpty()) {
            zqrs.setTemplate(Values(keys.size(), QString()));
            zqrs.readBlock(zqrs.KeyCount() - 1);
        }
        if (bClearVars)
            zqrs.clearVars();
        if (bSaveKeys)
            zqrs.setTemplate(keys);
    });
}

bool CopyZqRsValues(IZqRecordset& ZqRsDest, IZqRecordset& ZqRsSrc, bool bAll) {
    return core::guarded("CZQGlobalFunctions->CopyZqRsValues", [&] {
        if (ZqRsSrc.isEmpty() || !ZqRsSrc.Ok())
            return;
        if (ZqRsDest.fieldCount() != ZqRsSrc.fieldCount())
            throw core::Error(core::errc::application, "Die beiden ZqRecordsets ZqRsDest und ZqRsSrc haben nicht "
                                                       "\r\ndieselbe Anzahl an Feldern");
        const KeepPosition keep(ZqRsSrc);
        ZqRsDest.transact([&] {
            if (bAll)
                ZqRsSrc.First();
            do {
                ZqRsDest.setTemplate(ZqRsSrc.Template());
                ZqRsDest.update();
            } while (bAll && ZqRsSrc.Next());
            if (ZqRsDest.Numeric())
                ZqRsDest.updateBlock();
        });
    });
}

bool IsZqRsValuesEqual(const IZqRecordset& zqrs, const Values& arrValues, int lCountTest) {
    int count = std::min(zqrs.fieldCount(), static_cast<int>(arrValues.size()));
    if (lCountTest != -1)
        count = std::min(count, lCountTest);
    bool equal = true;
    const bool compared = core::guarded("CZQGlobalFunctions->IsZqRsValuesEqual", [&] {
        for (int i = 0; equal && i < count; ++i)
            equal = sameValue(zqrs.Value(i), arrValues[i]);
    });
    return compared && equal;
}

void ClearVarsZqRs(IZqRecordset& zqrs, bool bKeepKeys) {
    const Values keys = zqrs.keys();
    zqrs.clearVars();
    if (bKeepKeys)
        zqrs.setTemplate(keys);
}

}  // namespace corelib
