-- The level table "db" (table tb_map), one row per level, four worlds of 25.
--
-- map_name is the decimal level number: the game reads the writable folder +
-- "maps/" + map_name, and the start-up exchange names downloaded maps the same.
--
-- Star scores (a_score, b_score, c_score) ascend. A win sweeps every ball still
-- on the board and pays 100, 100, 100, 200, 300 ... for them, so the score of a
-- win depends mostly on how early the friend is freed. The three scores are
-- those of a win that leaves 5 %, 20 % and 35 % of the map's first balls, with
-- the cleared balls paid at 120 each (no combo, no rebound bonus): a cautious
-- estimate, so every win earns one star and three stars want a quick rescue.
-- The generator refuses a score above that estimate for its map.
--
-- SPrate is three 3-character decimals and SPnum a count; they grow by world.
-- boss_blood: every 25th level is a boss level; each strike takes 100, so the
-- boss of world n takes n + 2 strikes (300 to 600).

CREATE TABLE tb_map (
    level_num  INTEGER PRIMARY KEY,
    map_name   TEXT    NOT NULL,
    a_score    INTEGER NOT NULL,
    b_score    INTEGER NOT NULL,
    c_score    INTEGER NOT NULL,
    SPrate     TEXT    NOT NULL,
    SPnum      INTEGER NOT NULL,
    boss_blood INTEGER NOT NULL
);

-- World 1
INSERT INTO tb_map VALUES (1, '1', 6400, 9800, 19700, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (2, '2', 6400, 9800, 19700, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (3, '3', 6000, 8700, 17700, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (4, '4', 6300, 9700, 19500, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (5, '5', 7300, 11700, 26000, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (6, '6', 7000, 11300, 23700, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (7, '7', 7600, 12900, 26200, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (8, '8', 7600, 12900, 26200, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (9, '9', 7700, 13000, 28300, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (10, '10', 6900, 11200, 21800, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (11, '11', 6600, 10100, 21600, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (12, '12', 7200, 11500, 24000, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (13, '13', 8100, 14400, 30700, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (14, '14', 8500, 14800, 33300, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (15, '15', 7800, 13100, 28400, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (16, '16', 8700, 16200, 35800, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (17, '17', 8900, 16300, 35900, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (18, '18', 8900, 16300, 35900, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (19, '19', 8400, 14700, 31000, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (20, '20', 8400, 14700, 31000, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (21, '21', 9500, 18200, 41400, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (22, '22', 9600, 18300, 41500, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (23, '23', 9300, 18100, 38800, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (24, '24', 9900, 20100, 44400, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (25, '25', 11200, 22600, 53900, '0.30.00.0', 1, 300);

-- World 2
INSERT INTO tb_map VALUES (26, '26', 9700, 18500, 41600, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (27, '27', 9300, 18100, 38800, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (28, '28', 9900, 20100, 44400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (29, '29', 11200, 22600, 53900, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (30, '30', 9900, 20100, 44400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (31, '31', 10500, 22200, 50500, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (32, '32', 9800, 18600, 44300, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (33, '33', 9900, 20100, 44400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (34, '34', 11100, 22500, 53700, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (35, '35', 10300, 20400, 47500, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (36, '36', 11600, 24600, 57200, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (37, '37', 11600, 24600, 57200, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (38, '38', 11900, 26600, 60600, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (39, '39', 12000, 26700, 63900, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (40, '40', 11600, 24600, 57200, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (41, '41', 11300, 24300, 57000, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (42, '42', 11800, 24800, 60500, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (43, '43', 12600, 29100, 67800, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (44, '44', 12400, 27100, 67600, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (45, '45', 13200, 31600, 75300, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (46, '46', 12300, 27000, 64200, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (47, '47', 12200, 26900, 64100, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (48, '48', 12600, 29100, 67800, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (49, '49', 12400, 27100, 67600, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (50, '50', 14200, 34300, 83300, '0.30.20.0', 2, 400);

-- World 3
INSERT INTO tb_map VALUES (51, '51', 13900, 32000, 79200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (52, '52', 14100, 34200, 83100, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (53, '53', 13900, 32000, 79200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (54, '54', 14400, 34400, 87200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (55, '55', 14800, 37000, 91500, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (56, '56', 14500, 34500, 87300, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (57, '57', 13600, 31700, 75400, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (58, '58', 14100, 34200, 83100, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (59, '59', 15200, 39500, 95900, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (60, '60', 14400, 34400, 87200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (61, '61', 15600, 39900, 100300, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (62, '62', 15200, 39500, 95900, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (63, '63', 15000, 37100, 91600, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (64, '64', 15100, 37200, 95700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (65, '65', 15300, 39600, 96000, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (66, '66', 16900, 45500, 114100, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (67, '67', 16500, 42800, 109400, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (68, '68', 16700, 42900, 109500, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (69, '69', 17400, 48500, 119100, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (70, '70', 15900, 42500, 104800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (71, '71', 16800, 45400, 114000, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (72, '72', 15900, 42500, 104800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (73, '73', 15900, 42500, 104800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (74, '74', 17100, 45700, 118800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (75, '75', 20100, 58800, 155500, '0.30.20.1', 3, 500);

-- World 4
INSERT INTO tb_map VALUES (76, '76', 17900, 48900, 128800, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (77, '77', 17100, 45700, 118800, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (78, '78', 17300, 45900, 118900, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (79, '79', 17700, 48800, 124000, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (80, '80', 17900, 48900, 128800, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (81, '81', 18600, 54900, 139200, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (82, '82', 19700, 58300, 149800, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (83, '83', 19700, 58300, 149800, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (84, '84', 18700, 55000, 139300, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (85, '85', 19400, 55300, 144500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (86, '86', 18600, 54900, 139200, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (87, '87', 18200, 51900, 133900, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (88, '88', 18500, 52100, 134200, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (89, '89', 20100, 58800, 155500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (90, '90', 20100, 58800, 155500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (91, '91', 20500, 62000, 161100, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (92, '92', 19500, 55400, 144600, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (93, '93', 19500, 55400, 144600, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (94, '94', 20100, 58800, 155500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (95, '95', 20100, 58800, 155500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (96, '96', 20000, 58700, 155400, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (97, '97', 22500, 69500, 184700, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (98, '98', 21200, 65700, 172700, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (99, '99', 21100, 65600, 172600, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (100, '100', 23000, 73200, 196800, '0.40.30.2', 3, 600);
