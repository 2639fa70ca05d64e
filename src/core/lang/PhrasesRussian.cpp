// Russian texts by phrase number. Rows empty in English stay empty here.
#include "lang/PhraseTables.h"

const std::vector<PhraseRow>& RussianPhraseRows() {
    static const std::vector<PhraseRow> rows = {
        {0, "Ошибка копирования файла!"},
        {1, "Сохранить изменения?"},
        {2, "Не удалось открыть проект меню!"},
        {3, "Ошибка! Не удалось записать файл:"},
        {4, "Не удалось открыть файл"},
        {6, " только для чтения. Вы хотите удалить его?"},
        {7, "Ошибка"},
        {8, "Неизвестный тип меню: \""},
    };
    return rows;
}
