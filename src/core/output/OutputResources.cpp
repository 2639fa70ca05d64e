/*
 * Looks an id up among the publish templates first, then the sample page resources, and returns a
 * static empty string when neither has it.
 */
#include "output/OutputResources.h"

#include "output/PublishTemplates.h"

const char* const kProductWebAddress = "http://www.larkspire.example/";
const char* const kFlashPlayerDownloadAddress = "https://get.adobe.com/flashplayer/";

const std::string& GetOutputResource(int nId) {
    static const std::string empty;
    if (const std::string* t = PublishTemplate(nId)) return *t;
    if (const std::string* t = SamplePageResource(nId)) return *t;
    return empty;
}
