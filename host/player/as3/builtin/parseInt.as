package { public native function parseInt(text:String = "NaN", radix:uint = 0):Number; }
