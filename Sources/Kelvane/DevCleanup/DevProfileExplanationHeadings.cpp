#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"

namespace kelvane {

const std::array<DevProfileLocalizedCopy, 5>& explanationHeadingCopies() {
    static const std::array<DevProfileLocalizedCopy, 5> copies{{
        {"What it is", "Что это", "Was es ist", "Qué es", "Ce que c'est", "これは何か",
         "무엇인가요", "Wat het is", "O que é", "这是什么"},
        {"Why it was flagged", "Почему отмечено", "Warum markiert", "Por qué se marcó",
         "Pourquoi signalé", "検出された理由", "표시된 이유", "Waarom gemarkeerd",
         "Por que foi sinalizado", "为何被标记"},
        {"If removed", "Если удалить", "Wenn entfernt", "Si se elimina", "Si supprimé",
         "削除した場合", "삭제하면", "Indien verwijderd", "Se removido", "如果删除"},
        {"Recreated later?", "Создастся снова?", "Später neu erstellt?", "¿Se recrea después?",
         "Recréé plus tard ?", "後で再作成される？", "나중에 다시 생성되나요?",
         "Later opnieuw aangemaakt?", "Recriado depois?", "之后会重新生成吗？"},
        {"Recommendation", "Рекомендация", "Empfehlung", "Recomendación", "Recommandation", "推奨",
         "권장 사항", "Aanbeveling", "Recomendação", "建议"},
    }};
    return copies;
}

} // namespace kelvane
