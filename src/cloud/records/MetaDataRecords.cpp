#include "cloud/records/MetaDataRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterMetaDataRecords(TypeModule& module)
{
    AddRecord<MetaDataAbTests>(module, "MetaDataAbTests")
        .Json("publishId", &MetaDataAbTests::publishId)
        .Json("testId", &MetaDataAbTests::testId)
        .Json("groupId", &MetaDataAbTests::groupId);
    AddRecord<MetaData>(module, "MetaData").Json("abTests", &MetaData::abTests);
}

} // namespace fizzmere::cloud
