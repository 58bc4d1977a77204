#pragma once
// Random events, dilemmas and the yearly exhibition: once a game day the demand events of the
// kinds and the boom-and-slump cycle are counted down, and after some quiet days a roll may start
// a new event (shown on the event panel) or a dilemma (the dilemma panel with up to four answers).
// Both panels pause the clock while they are open.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class FinanceControlller;
class OfficesController;
class DailyQuests;

class RandomEvents : public cw::Component {
  CW_COMPONENT(RandomEvents)
 public:
  cw::Handle<cw::GameObject> RandomEventPanel;
  cw::Handle<cw::ui::Text> RandomEventText;
  cw::Handle<cw::GameObject> DilemmaPanel;
  cw::Handle<cw::ui::Text> DilemmaText;
  std::array<cw::Handle<cw::GameObject>, 4> DilemmaButtons{};
  std::array<cw::Handle<cw::ui::Text>, 4> DilemmaButtonTexts{};
  cw::Handle<cw::GameObject> DilemmaCloseButton;

  std::array<std::string, 16> RandomEventTitles{
      "Начался экономический кризис. Люди бегут массово скупать электронику",
      "Бум на электронику закончился, продажи значительно упали",
      "Экономический кризис преодолён, продажи стабилизировались",
      "Наблюдается высокий спрос на {0}. Ожидается на {1}% больше продаж",
      "Спрос на {0} нормализовался",
      "Наблюдается низкий спрос на {0}. Ожидается на {1}% меньше продаж",
      "Неизвестные хакеры попытались взломать ваши сервера. К счастью, им это не удалось",
      "Неизвестные хакеры взломали ваши сервера. ",
      "Все данные текущих разработок были удалены, придётся начинать все сначала",
      "Все данные наших текущих исследований были удалены, теперь у нас нет ни одного очка исследования",
      "Эта атака стоила компании ",
      "В нашем офисе произошёл пожар, к счастью страховка покрыла расходы на ремонт",
      "В нашем офисе произошёл пожар. К сожалению он не был застрахован, нам пришлось потратить {0} на ремонт",
      "Несколько партий {0} оказались бракованы. Мы потеряли {1}% копий",
      "Известный блогер снял видео про {0}. Популярность увеличена на {1}%",
      "Каким-то образом мы нарушили законодательство одной из стран. Нам пришлось заплатить штраф - "};
  std::array<std::string, 8> DilemmaTitles{
      "В нашей операционной системе нашли уязвимость и хакеры смогли воспользоваться ей. Мы устранили эту проблему, "
      "но наши пользователи потеряли ",
      "Сейчас проходит известная выставка электроники. Вы хотите поучаствовать?",
      "Вам на почту пришёл странный файл. Желаете открыть его?",
      "Ваши фанаты предложили помочь вам с разработкой {0}. Согласиться?",
      "Не хотите ли вы создать свою криптовалюту? Если повезёт, вы сможете заработать немало денег, а также увеличить "
      "спрос на видеокарты",
      "Не могли бы вы оценить игру?",
      "Не хотите подписаться на соцсети разработчика?",
      "Мы можем продавать использованные комплектующие в хорошем состоянии повторно. Это может принести немало денег, "
      "но это рискованно"};
  std::array<std::string, 9> DilemmaAnswers{
      "Кажется, это сообщение от разработчика: «Привет, дорогой игрок! Я Velmora Games, разработчик игры Chipwright. Я "
      "здесь, чтобы пожелать тебе приятной игры!». На счёт вашей компании моментально приходит 5,000,000$",
      "К сожалению, фанаты не смогли помочь в разработке",
      "Разработка продвинулась на ",
      "К сожалению, затея провалилась. Мы потеряли все вложенные деньги",
      "Создание своей криптовалюты принесло нам {0}$, а также увеличило продажи видеокарт на {1}%",
      "Теперь мы получаем на 10% больше денег с продажи комплектующих",
      "Нашу схему раскрыли. Мы вынуждены заплатить штраф в размере {0}$. Также мы потеряли {1} наших фанатов",
      "Спасибо!",
      "Спасибо! Вы получили 15 кристаллов"};
  std::array<std::string, 12> DilemmaButtonTitles{"Возместить ущерб",
                                                  "Не возмещать (-{0} фанатов)",
                                                  "Маленький стенд - 1,000,000$ (+1000 фанатов)",
                                                  "Средний стенд - 5,000,000$ (+5000 фанатов)",
                                                  "Большой стенд - 25,000,000$ (+25000 фанатов)",
                                                  "Нет, спасибо",
                                                  "Да",
                                                  "Нет",
                                                  "Да (-10,000,000$)",
                                                  "Давайте",
                                                  "Не стоит",
                                                  "Закрыть"};

  // The dilemma on the panel: 0 vulnerability, 1 exhibition, 2 mail, 3 fans' help, 4 cryptocurrency,
  // 5 rating, 6 social networks, 7 resale.
  int dilemmaId = 0;
  int dilemmaMoney = 0, dilemmaFans = 0;
  std::string dilemmaOffice = "Cpu";
  bool dilemmaGemsAdded = false;
  std::string youtubeUrl, telegramUrl, discordUrl;

  cw::Handle<StateStore> store;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Handle<OfficesController> officesController;
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<DailyQuests> dailyQuests;
  sim::Link<sim::TransitionLink> appsController;

  // The rolls' bands and timings.
  static constexpr int kQuietDays = 10;
  static constexpr int kSilentDays = 61;
  static constexpr int kCoolDown = 750;

  void DailyUpdate();
  // The event or dilemma of roll o (6001 to 10000) when its band's condition holds; the crisis
  // stage and timer are the day's, after their countdown.
  void Roll(int o, int crisisStage, int crisisTimer);
  void OrganiseExhibition();
  void DilemmaButtonClick(int id);
  void CloseDilemma();
  // The event panel's close control.
  void CloseRandomEvent();
  bool EventOpen() const { return eventOpen_; }
  bool DilemmaOpen() const { return open_; }

  static void RegisterOps(cw::OpRegistrar<RandomEvents>& r);
  static void RegisterFields(cw::FieldRegistrar<RandomEvents>& r);
  void Awake() override;
  void Start() override;

 private:
  // Each kind's demand event countdown, read every day.
  std::array<StateStore::IntRef, keys::kKinds> demandTimers_;
  int Draw(int a, int b);  // a uniform integer a ... b, both ends included
  bool Training() const;
  void OpenEvent(const std::string& text);
  void OpenDilemma(int id, const std::string& question, std::array<std::string, 4> labels, int buttons);
  void OnlyClose(const std::string& answer);
  void DemandEvent(bool rise);
  void MoneyStolen();
  bool ProductEvent(bool defective);
  void Fine();
  void Dilemmas(int o);
  void PayForFans(int64_t cost, int64_t fans);
  void OpenSocial(const std::string& url);
  cw::Routine RestoreButtons();
  cw::RoutineHandle restore_;
  bool eventOpen_ = false;
  bool open_ = false;      // a dilemma waits for its answer or its close
  bool answered_ = false;  // its answer is shown: only the close is left
};
